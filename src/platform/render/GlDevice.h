#pragma once

#include "platform/Math.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PixelImage;
class SpriteBatch;
struct SpriteVertex;

// The OpenGL side of the renderer: a full shader and one for plain pictures, one texture array sampled two
// ways, one vertex stream, and an optional frame kept on the card for reading back after the screen has been
// presented.
class GlDevice {
public:
    // Needs the window's context to be current; on failure `error` says what is missing.
    explicit GlDevice(std::string& error);
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    bool ok() const { return _program != 0; }
    // Clears and draws the batch from the texture array `pages` at `width` × `height` pixels; returns
    // the number of draw calls (one a run of the batch).
    int Submit(const SpriteBatch& batch, uint32_t pages, int width, int height, Color clear, bool keepFrame);
    PixelImage ReadKeptFrame() const;

private:
    void EnsureFrameBuffer(int width, int height);
    void EnsureIndices(int quads);
    void SetUpVertexLayout();
    void StreamVertices(const std::vector<SpriteVertex>& vertices);

    uint32_t _program = 0;
    uint32_t _plainProgram = 0;
    uint32_t _vao = 0;
    uint32_t _vbo = 0;
    uint32_t _ebo = 0;
    uint32_t _levelZeroSampler = 0;
    int _indexQuads = 0;
    std::ptrdiff_t _vertexBytes = 0;
    int _screenUniform = -1;
    int _plainScreenUniform = -1;
    uint32_t _fbo = 0;
    uint32_t _fboColor = 0;
    int _fboWidth = 0;
    int _fboHeight = 0;
    bool _hasFrame = false;
};

} // namespace engine
