#include "platform/render/Outline.h"

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteRenderer.h"

#include <cmath>

namespace engine {

Outline::Outline() {
    _mask.SetFloat(kCutoff, 0.5f);
}

void Outline::SetMaterials(const Material& mask, const Material& fill) {
    _mask = mask;
    if (!_mask.HasProperty(kCutoff)) _mask.SetFloat(kCutoff, 0.5f);
    _fill = fill;
}

void Outline::DrawBehind(Renderer& renderer, const Camera& camera, const SpriteRenderer& sprite) const {
    const Vec3 scale = sprite.node().lossyScale();
    if (std::abs(scale.x) < 1e-4f || std::abs(scale.y) < 1e-4f || width <= 0) return;
    const Vec2 half = sprite.drawnSize() * 0.5f;
    // The quad grows by the rim in world units whatever the node's scale.
    const Vec2 grow{width / std::abs(scale.x), width / std::abs(scale.y)};
    const Vec2 outer{half.x + grow.x, half.y + grow.y};
    const Vec2 local[4] = {
        {-outer.x, -outer.y}, {outer.x, -outer.y}, {outer.x, outer.y}, {-outer.x, outer.y}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        const Vec3 s = camera.WorldToScreenPoint(sprite.node().TransformPoint({local[i].x, local[i].y, 0}));
        corners[i] = {s.x, s.y};
    }
    const Rect region = sprite.sprite ? sprite.sprite->uv : Rect{0, 0, 1, 1};
    const Vec2 uvPerUnit{region.width / (2 * half.x), region.height / (2 * half.y)};
    const Rect uv{region.x - grow.x * uvPerUnit.x, region.y - grow.y * uvPerUnit.y,
                  region.width + 2 * grow.x * uvPerUnit.x, region.height + 2 * grow.y * uvPerUnit.y};
    const Color tint = _fill.color();
    QuadShade shade;
    shade.color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    renderer.batch().AddOutlineQuad(corners, sprite.sprite ? sprite.sprite->texture : nullptr, uv, region,
                                    {grow.x * uvPerUnit.x, grow.y * uvPerUnit.y}, _mask.GetFloat(kCutoff),
                                    shade);
}

} // namespace engine
