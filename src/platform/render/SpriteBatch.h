#pragma once

#include "platform/Math.h"
#include "platform/render/BlendMode.h"
#include "platform/render/Rect.h"

#include <cstdint>
#include <vector>

namespace engine {

struct Sprite;

// What the shader does with the texel it fetches.
enum class QuadKind : uint8_t {
    // The texel's colour times the quad's.
    Picture = 0,
    // The texel's colour tinted by hard light (see TintMode).
    HardLightPicture = 1,
    // The texel is a distance picture: the quad's colour on the rim between the shape's edge and the
    // outline's reach, nothing on the shape itself.
    Outline = 2,
};

// The kind that draws `sprite` as it asks to be tinted.
QuadKind PictureKind(const Sprite* sprite);

// How a quad is coloured: the tint and the material's contrast and brightness.
struct QuadShade {
    Color color = Color::White();
    float contrast = 1;
    float brightness = 1;
    BlendMode blend = BlendMode::Alpha;
    QuadKind kind = QuadKind::Picture;
};

struct SpriteVertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
    // contrast, brightness, texture layer (-1: plain white), additive (0 or 1)
    float params[4];
    // hard light (0 or 1), outline (0 or 1), the outline's reach in texels, texels per screen pixel
    float mode[4];
};

// The quads of one frame in drawing order. Every picture lies in one texture array, so the whole
// batch is one draw. Knows nothing of the graphics card, so tests and headless runs use it as is.
class SpriteBatch {
public:
    void Clear();
    // Corners counter-clockwise from the bottom-left, in pixels; `uv` covers the region of `layer`.
    void AddQuad(const Vec2 (&corners)[4], int layer, Rect uv, const QuadShade& shade);
    // An outline quad over a distance picture: `reach` is the rim's outer edge in texels from the
    // shape's, `texelsPerPixel` how soft its edges are drawn.
    void AddOutlineQuad(const Vec2 (&corners)[4], int layer, Rect uv, float reach, float texelsPerPixel,
                        const QuadShade& shade);

    // Quads added until ClearClip are cut off above this height in pixels (a picture sliding in
    // from behind an edge); a cut quad may become two.
    void SetClipTop(float yPixels) { _clipTop = yPixels; }
    void ClearClip() { _clipTop = kNoClip; }

    const std::vector<SpriteVertex>& vertices() const { return _vertices; }
    // The highest texture layer a quad since the last Clear draws from; -1 when none does.
    int highestLayer() const { return _highestLayer; }
    int quadCount() const { return static_cast<int>(_vertices.size() / 4); }

private:
    static constexpr float kNoClip = 3.0e38f;

    void Push(const Vec2 (&corners)[4], Rect uv, int layer, const QuadShade& shade, float reach,
              float texelsPerPixel);
    void PushCorners(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const SpriteVertex& style);

    std::vector<SpriteVertex> _vertices;
    float _clipTop = kNoClip;
    int _highestLayer = -1;
};

} // namespace engine
