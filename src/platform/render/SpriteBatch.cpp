/*
 * Collects quads as a flat list of vertices, four per quad, in the order they were added. Both
 * ways of adding go through Push, which packs colour and mode values into a shared style, cuts the
 * quad at the current clip height and passes the pieces to PushCorners. The clip height is state
 * of the batch: it applies to later quads until changed, and Clear leaves it alone.
 */
#include "platform/render/SpriteBatch.h"

#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint8_t ToByte(float v) {
    // Rounds to the nearest step, so 0.5 becomes 128.
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

} // namespace

QuadKind PictureKind(const Sprite* sprite) {
    // A null sprite counts as a plain picture.
    return sprite && sprite->tint == TintMode::HardLight ? QuadKind::HardLightPicture : QuadKind::Picture;
}

void SpriteBatch::Clear() {
    _vertices.clear();
    _highestLayer = -1;
}

void SpriteBatch::AddQuad(const Vec2 (&corners)[4], int layer, Rect uv, const QuadShade& shade) {
    Push(corners, uv, layer, shade, 0, 0);
}

void SpriteBatch::AddOutlineQuad(const Vec2 (&corners)[4], int layer, Rect uv, float reach,
                                 float texelsPerPixel, const QuadShade& shade) {
    QuadShade outline = shade;
    // Replaces whatever kind the caller's shade holds.
    outline.kind = QuadKind::Outline;
    Push(corners, uv, layer, outline, reach, texelsPerPixel);
}

void SpriteBatch::Push(const Vec2 (&corners)[4], Rect uv, int layer, const QuadShade& shade, float reach,
                       float texelsPerPixel) {
    // Recorded before clipping, so a quad cut away completely still counts.
    _highestLayer = std::max(_highestLayer, layer);
    // Same corner order as `corners`, so index i pairs a position with its texture point.
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    const float additive = shade.blend == BlendMode::Additive ? 1.0f : 0.0f;
    const float hardLight = shade.kind == QuadKind::HardLightPicture ? 1.0f : 0.0f;
    const float outline = shade.kind == QuadKind::Outline ? 1.0f : 0.0f;
    const SpriteVertex style{0,
                             0,
                             0,
                             0,
                             ToByte(shade.color.r),
                             ToByte(shade.color.g),
                             ToByte(shade.color.b),
                             ToByte(shade.color.a),
                             {shade.contrast, shade.brightness, static_cast<float>(layer), additive},
                             {hardLight, outline, reach, texelsPerPixel}};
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
        // Ends on different sides have different heights, so the division is never by zero. With
        // the clip at 4, an edge from y = 0 to 10 is cut at t = 0.4. The count test keeps a quad
        // that is not convex within the arrays.
        if (inside != nextInside && count < 5) {
            const float t = (_clipTop - corners[i].y) / (corners[j].y - corners[i].y);
            kept[count] = corners[i] + (corners[j] - corners[i]) * t;
            keptUv[count++] = uvs[i] + (uvs[j] - uvs[i]) * t;
        }
    }
    // Nothing with an area is left, as when the whole quad lies above the line.
    if (count < 3) return;
    // Five corners give quads 0, 1, 2, 3 and 0, 3, 4, 4; the repeated corner makes the second a
    // triangle, keeping four vertices per quad.
    for (int first = 1; first + 1 < count; first += 2) {
        const int last = std::min(first + 2, count - 1);
        const Vec2 quad[4] = {kept[0], kept[first], kept[first + 1], kept[last]};
        const Vec2 quadUv[4] = {keptUv[0], keptUv[first], keptUv[first + 1], keptUv[last]};
        PushCorners(quad, quadUv, style);
    }
}

void SpriteBatch::PushCorners(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const SpriteVertex& style) {
    for (int i = 0; i < 4; ++i) {
        // The style's zero position and texture point are placeholders filled in here.
        SpriteVertex v = style;
        v.x = corners[i].x;
        v.y = corners[i].y;
        v.u = uvs[i].x;
        v.v = uvs[i].y;
        _vertices.push_back(v);
    }
}

} // namespace engine
