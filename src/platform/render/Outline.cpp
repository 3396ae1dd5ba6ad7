/*
 * Turns a sprite's distance picture into one enlarged quad that is batched as the rim. DrawBehind
 * first works out the growth in the sprite's local units and texels, then carries the four corners
 * through the node and the camera to the screen, and last cuts the matching window out of the
 * distance picture. Both cuts use the same growth, so the picture stays in register with the quad.
 */
#include "platform/render/Outline.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Outline::SetMaterials(const Material& mask, const Material& fill) {
    _mask = mask;
    _fill = fill;
}

void Outline::DrawBehind(Renderer& renderer, const Camera& camera, const SpriteRenderer& sprite) const {
    const Vec3 scale = sprite.node().lossyScale();
    // The growth below divides by the scale, so a node squashed almost flat is skipped here.
    if (std::abs(scale.x) < 1e-4f || std::abs(scale.y) < 1e-4f || width <= 0) return;
    const Sprite* picture = sprite.sprite;
    if (!picture || picture->pixelWidth <= 0 || picture->pixelHeight <= 0) return;
    if (picture->layer >= 0 && picture->outlineLayer < 0) {
        // The flag belongs to the component, so it logs once even if its sprite changes later; it
        // is mutable because drawing is const.
        if (!_warned)
            Log::Warning("sprite " + picture->name + " has no distance picture; its outline is not drawn");
        _warned = true;
        return;
    }
    const Vec2 half = sprite.drawnSize() * 0.5f;
    const Vec2 texels{static_cast<float>(picture->pixelWidth), static_cast<float>(picture->pixelHeight)};
    const Vec2 texelsPerUnit{texels.x / (2 * half.x), texels.y / (2 * half.y)};
    // The rim grows by `width` in world units whatever the node's scale, as far as the picture reaches.
    const float reach = static_cast<float>(Sprite::kOutlineReach);
    // Dividing by the scale cancels the one TransformPoint applies later: width 5 at scale 2 with
    // one texel a unit grows 2.5 texels.
    const Vec2 growTexels{std::min(width / std::abs(scale.x) * texelsPerUnit.x, reach),
                          std::min(width / std::abs(scale.y) * texelsPerUnit.y, reach)};
    const Vec2 outer{half.x + growTexels.x / texelsPerUnit.x, half.y + growTexels.y / texelsPerUnit.y};
    const Vec2 local[4] = {
        {-outer.x, -outer.y}, {outer.x, -outer.y}, {outer.x, outer.y}, {-outer.x, outer.y}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        const Vec3 s = camera.WorldToScreenPoint(sprite.node().TransformPoint({local[i].x, local[i].y, 0}));
        corners[i] = {s.x, s.y};
    }
    const Rect& field = picture->outlineUv;
    const Vec2 uvPerTexel{field.width / (texels.x + 2 * reach), field.height / (texels.y + 2 * reach)};
    // The distance picture has a margin of `reach` texels on each side. If that were 8, a 64-texel
    // picture grown by 3 would start 5 texels in and span 70 of 80.
    const Rect uv{field.x + (reach - growTexels.x) * uvPerTexel.x,
                  field.y + (reach - growTexels.y) * uvPerTexel.y,
                  (texels.x + 2 * growTexels.x) * uvPerTexel.x, (texels.y + 2 * growTexels.y) * uvPerTexel.y};
    const Vec2 across = corners[1] - corners[0];
    const float pixelsAcross = std::sqrt(across.x * across.x + across.y * across.y);
    // Measured along the bottom edge only; a quad collapsed to nothing falls back to 1 instead of
    // dividing by zero.
    const float texelsPerPixel = pixelsAcross > 0 ? (texels.x + 2 * growTexels.x) / pixelsAcross : 1;
    const Color tint = _fill.color();
    QuadShade shade;
    shade.color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    renderer.batch().AddOutlineQuad(corners, picture->outlineLayer, uv,
                                    (growTexels.x + growTexels.y) * 0.5f / reach, texelsPerPixel / reach,
                                    shade);
}

} // namespace engine
