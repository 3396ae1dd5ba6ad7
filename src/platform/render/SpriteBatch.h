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
    // The mip level the quad samples: 0 for a picture drawn at about its own size or larger, so the
    // card fetches from one level and never blends two.
    float lod;
};

// The quads of one frame in drawing order. Every picture lies in one texture array, so the whole
// batch is one draw. Knows nothing of the graphics card, so tests and headless runs use it as is.
// Quads next to each other in drawing order that are drawn the same way: pictures at about their own
// size sample level 0 alone (cheap, above all on a software renderer), smaller ones the mip levels;
// plain pictures (multiplied by their tint, contrast untouched) take a shader of their own.
struct DrawRun {
    int firstQuad = 0;
    int quadCount = 0;
    bool mipmapped = false;
    bool plain = false;
};

class SpriteBatch {
public:
    // The side of a texture layer in texels, which the quads' texture coordinates are fractions of.
    static constexpr int kLayerTexels = 2048;
    // Up to this many texels a pixel a picture counts as drawn at its own size and samples level 0.
    static constexpr float kOwnSizeTexelsPerPixel = 1.25f;
    // The level a quad spanning `corners` with texture region `uv` samples.
    static float LevelOfDetail(const Vec2 (&corners)[4], Rect uv);

    // Starts a frame `width` × `height` pixels large.
    void Clear(int width = 0, int height = 0);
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
    // The batch in drawing order as runs of one way of sampling: one draw each.
    const std::vector<DrawRun>& runs() const { return _runs; }
    // What the frame is cleared to, given the camera's `clear`: a plain veil over the whole screen (a
    // dimmed screen behind a dialog) is not drawn as a quad but folded into everything before it and
    // into the clear colour, which gives the same picture without a screen's worth of blending.
    Color Background(Color clear) const;
    // The highest texture layer a quad since the last Clear draws from; -1 when none does.
    int highestLayer() const { return _highestLayer; }
    int quadCount() const { return static_cast<int>(_vertices.size() / 4); }

private:
    static constexpr float kNoClip = 3.0e38f;

    void Push(const Vec2 (&corners)[4], Rect uv, int layer, const QuadShade& shade, float reach,
              float texelsPerPixel);
    void PushCorners(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const SpriteVertex& style);
    bool CoversScreen(const Vec2 (&corners)[4]) const;
    void FoldVeil(Color veil);

    std::vector<SpriteVertex> _vertices;
    std::vector<DrawRun> _runs;
    int _width = 0;
    int _height = 0;
    // The clear colour after the veils folded so far: clear × keep + add.
    float _backgroundKeep = 1;
    Color _backgroundAdd{0, 0, 0, 0};
    float _clipTop = kNoClip;
    int _highestLayer = -1;
};

} // namespace engine
