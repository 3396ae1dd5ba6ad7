#include "platform/render/SpriteRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/Outline.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteBatch.h"

namespace engine {

Vec2 SpriteRenderer::drawnSize() const {
    if (size.x > 0 && size.y > 0) return size;
    return sprite ? sprite->size : Vec2{1, 1};
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (const auto* outline = GetComponent<Outline>(); outline && outline->isActiveAndEnabled())
        outline->DrawBehind(renderer, camera, *this);
    const Vec2 half = drawnSize() * 0.5f;
    const Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        const Vec3 s = camera.WorldToScreenPoint(node().TransformPoint({local[i].x, local[i].y, 0}));
        corners[i] = {s.x, s.y};
    }
    Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
    if (flipX) uv = {uv.xMax(), uv.y, -uv.width, uv.height};
    if (flipY) uv = {uv.x, uv.yMax(), uv.width, -uv.height};
    const Material& m = material();
    const Color tint = m.color();
    QuadShade shade;
    shade.color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    shade.contrast = m.GetFloat(Material::kContrastId);
    shade.brightness = m.GetFloat(Material::kBrightnessId);
    shade.kind = PictureKind(sprite);
    renderer.batch().AddQuad(corners, sprite ? sprite->texture : nullptr, uv, shade);
}

} // namespace engine
