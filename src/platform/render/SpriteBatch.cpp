#include "platform/render/SpriteBatch.h"

#include "platform/render/Sprite.h"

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

void SpriteBatch::Clear() {
    _vertices.clear();
}

void SpriteBatch::AddQuad(const Vec2 (&corners)[4], int layer, Rect uv, const QuadShade& shade) {
    Push(corners, uv, layer, shade, 0, 0);
}

void SpriteBatch::AddOutlineQuad(const Vec2 (&corners)[4], int layer, Rect uv, float reach,
                                 float texelsPerPixel, const QuadShade& shade) {
    QuadShade outline = shade;
    outline.kind = QuadKind::Outline;
    Push(corners, uv, layer, outline, reach, texelsPerPixel);
}

void SpriteBatch::Push(const Vec2 (&corners)[4], Rect uv, int layer, const QuadShade& shade, float reach,
                       float texelsPerPixel) {
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    const float additive = shade.blend == BlendMode::Additive ? 1.0f : 0.0f;
    const float hardLight = shade.kind == QuadKind::HardLightPicture ? 1.0f : 0.0f;
    const float outline = shade.kind == QuadKind::Outline ? 1.0f : 0.0f;
    for (int i = 0; i < 4; ++i) {
        _vertices.push_back({corners[i].x,
                             corners[i].y,
                             uvs[i].x,
                             uvs[i].y,
                             ToByte(shade.color.r),
                             ToByte(shade.color.g),
                             ToByte(shade.color.b),
                             ToByte(shade.color.a),
                             {shade.contrast, shade.brightness, static_cast<float>(layer), additive},
                             {hardLight, outline, reach, texelsPerPixel}});
    }
}

} // namespace engine
