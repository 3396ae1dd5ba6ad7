/*
 * Turns a frame's quads into a flat list of vertices, four to a quad, and groups neighbours into
 * runs. After Clear, both ways of adding a quad lead to Push, which builds one vertex with all
 * that the corners share and cuts the quad at the clip line, and on to PushCorners, which stores
 * it. A full-screen veil stores nothing: it changes the brightness of the vertices already held
 * and the two background terms, so Background is to be read once the last quad is in.
 */
#include "platform/render/SpriteBatch.h"

#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

} // namespace

QuadKind PictureKind(const Sprite* sprite) {
    return sprite && sprite->tint == TintMode::HardLight ? QuadKind::HardLightPicture : QuadKind::Picture;
}

// Measures along the quad's own edges, so rotation does not change the level, and the more tightly
// squeezed direction decides. A region 0.125 wide is 256 texels; across 64 pixels that is 4 texels
// a pixel, hence level 2.
float SpriteBatch::LevelOfDetail(const Vec2 (&corners)[4], Rect uv) {
    const Vec2 across = corners[1] - corners[0], down = corners[3] - corners[0];
    const float pixelsAcross = std::sqrt(across.x * across.x + across.y * across.y);
    const float pixelsDown = std::sqrt(down.x * down.x + down.y * down.y);
    if (pixelsAcross <= 0 || pixelsDown <= 0) return 0;
    const float texelsPerPixel = std::max(std::abs(uv.width) * kLayerTexels / pixelsAcross,
                                          std::abs(uv.height) * kLayerTexels / pixelsDown);
    return texelsPerPixel <= kOwnSizeTexelsPerPixel ? 0.0f : std::log2(texelsPerPixel);
}

// The clip line is not reset here. With the default size of 0 by 0 no quad counts as covering the
// screen, so no veil is folded.
void SpriteBatch::Clear(int width, int height) {
    _vertices.clear();
    _runs.clear();
    _width = width;
    _height = height;
    _backgroundKeep = 1;
    _backgroundAdd = {0, 0, 0, 0};
    _highestLayer = -1;
}

void SpriteBatch::AddQuad(const Vec2 (&corners)[4], int layer, Rect uv, const QuadShade& shade) {
    // An additive quad does not dim what lies under it, and a clip line may cut part of a quad
    // away, so neither is folded.
    const bool plainVeil = layer < 0 && shade.kind == QuadKind::Picture && shade.blend == BlendMode::Alpha &&
                           shade.contrast == 1 && shade.brightness == 1 && _clipTop == kNoClip;
    if (plainVeil && CoversScreen(corners)) {
        FoldVeil(shade.color);
        return;
    }
    Push(corners, uv, layer, shade, 0, 0);
}

Color SpriteBatch::Background(Color clear) const {
    return {clear.r * _backgroundKeep + _backgroundAdd.r, clear.g * _backgroundKeep + _backgroundAdd.g,
            clear.b * _backgroundKeep + _backgroundAdd.b, clear.a};
}

bool SpriteBatch::CoversScreen(const Vec2 (&corners)[4]) const {
    if (_width <= 0 || _height <= 0) return false;
    // Without this test a tilted quad could pass on its extremes while leaving screen corners
    // bare.
    const bool axisAligned = corners[0].y == corners[1].y && corners[1].x == corners[2].x &&
                             corners[2].y == corners[3].y && corners[3].x == corners[0].x;
    const float left = std::min(corners[0].x, corners[1].x), right = std::max(corners[0].x, corners[1].x);
    const float bottom = std::min(corners[0].y, corners[2].y), top = std::max(corners[0].y, corners[2].y);
    return axisAligned && left <= 0 && bottom <= 0 && right >= static_cast<float>(_width) &&
           top >= static_cast<float>(_height);
}

// Blending is linear: a veil of colour c and opacity a turns every pixel d into d(1 - a) + ca, the
// same as drawing everything before it (1 - a) as bright over a clear colour veiled likewise.
void SpriteBatch::FoldVeil(Color veil) {
    const float a = Clamp01(veil.a), keep = 1 - a;
    // Only quads already stored are dimmed; later ones lie over the veil. Brightness 1 under two
    // veils of opacity 0.5 ends at 0.25.
    for (SpriteVertex& v : _vertices) v.params[1] *= keep;
    _backgroundKeep *= keep;
    _backgroundAdd = {_backgroundAdd.r * keep + veil.r * a, _backgroundAdd.g * keep + veil.g * a,
                      _backgroundAdd.b * keep + veil.b * a, 0};
}

void SpriteBatch::AddOutlineQuad(const Vec2 (&corners)[4], int layer, Rect uv, float reach,
                                 float texelsPerPixel, const QuadShade& shade) {
    QuadShade outline = shade;
    outline.kind = QuadKind::Outline;
    Push(corners, uv, layer, outline, reach, texelsPerPixel);
}

void SpriteBatch::Push(const Vec2 (&corners)[4], Rect uv, int layer, const QuadShade& shade, float reach,
                       float texelsPerPixel) {
    _highestLayer = std::max(_highestLayer, layer);
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    const float additive = shade.blend == BlendMode::Additive ? 1.0f : 0.0f;
    const float hardLight = shade.kind == QuadKind::HardLightPicture ? 1.0f : 0.0f;
    const float outline = shade.kind == QuadKind::Outline ? 1.0f : 0.0f;
    // Position and texture coordinates stay zero until PushCorners fills them in. The level is
    // measured on the uncut corners, so clipping never changes it.
    const SpriteVertex style{0,
                             0,
                             0,
                             0,
                             ToByte(shade.color.r),
                             ToByte(shade.color.g),
                             ToByte(shade.color.b),
                             ToByte(shade.color.a),
                             {shade.contrast, shade.brightness, static_cast<float>(layer), additive},
                             {hardLight, outline, reach, texelsPerPixel},
                             layer >= 0 ? LevelOfDetail(corners, uv) : 0.0f};
    if (corners[0].y <= _clipTop && corners[1].y <= _clipTop && corners[2].y <= _clipTop &&
        corners[3].y <= _clipTop) {
        PushCorners(corners, uvs, style);
        return;
    }
    // Cut the convex quad at the line (the polygon keeps its corners below it and gains one where an
    // edge crosses it), then lay the polygon of up to five corners out as a fan of quads.
    Vec2 kept[5], keptUv[5];
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const bool inside = corners[i].y <= _clipTop, nextInside = corners[j].y <= _clipTop;
        if (inside) {
            kept[count] = corners[i];
            keptUv[count++] = uvs[i];
        }
        if (inside != nextInside && count < 5) {
            // The two ends lie on different sides of the line, so the divisor cannot be zero. From
            // y 0 to y 40 with the line at 30, t is 0.75.
            const float t = (_clipTop - corners[i].y) / (corners[j].y - corners[i].y);
            kept[count] = corners[i] + (corners[j] - corners[i]) * t;
            keptUv[count++] = uvs[i] + (uvs[j] - uvs[i]) * t;
        }
    }
    if (count < 3) return;
    // Five corners give the quads 0-1-2-3 and 0-3-4-4, three give 0-1-2-2: the repeated corner
    // makes a quad a triangle.
    for (int first = 1; first + 1 < count; first += 2) {
        const int last = std::min(first + 2, count - 1);
        const Vec2 quad[4] = {kept[0], kept[first], kept[first + 1], kept[last]};
        const Vec2 quadUv[4] = {keptUv[0], keptUv[first], keptUv[first + 1], keptUv[last]};
        PushCorners(quad, quadUv, style);
    }
}

void SpriteBatch::PushCorners(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const SpriteVertex& style) {
    const bool mipmapped = style.lod > 0;
    // Brightness is left out of the test, so FoldVeil can change it later without regrouping the
    // runs.
    const bool plain = style.mode[0] == 0 && style.mode[1] == 0 && style.params[0] == 1;
    // Only the last run can grow, which keeps the drawing order. A new one must open before the
    // vertices go in, while quadCount still equals this quad's index.
    if (_runs.empty() || _runs.back().mipmapped != mipmapped || _runs.back().plain != plain)
        _runs.push_back({quadCount(), 0, mipmapped, plain});
    ++_runs.back().quadCount;
    for (int i = 0; i < 4; ++i) {
        SpriteVertex v = style;
        v.x = corners[i].x;
        v.y = corners[i].y;
        v.u = uvs[i].x;
        v.v = uvs[i].y;
        _vertices.push_back(v);
    }
}

} // namespace engine
