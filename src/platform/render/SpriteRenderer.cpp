/*
 * Turns a sprite, or a plain quad when there is none, into screen-space quads in the renderer's
 * batch. Draw sets a clip when one is wanted, DrawPicture adds the outline and then picks one quad
 * or nine slices, and both ways end in AddQuad, which places the corners through the node and the
 * camera. Shade is worked out once per picture and shared by its quads.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/Outline.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <algorithm>

namespace engine {

Vec2 SpriteRenderer::drawnSize() const {
    // Both parts must be above 0: {3, 0} still gives the sprite's own size.
    if (size.x > 0 && size.y > 0) return size;
    return sprite ? sprite->size : Vec2{1, 1};
}

QuadShade SpriteRenderer::Shade() const {
    const Material& m = material();
    const Color tint = m.color();
    QuadShade shade;
    shade.color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    shade.contrast = m.GetFloat(Material::kContrastId);
    shade.brightness = m.GetFloat(Material::kBrightnessId);
    shade.kind = PictureKind(sprite);
    return shade;
}

void SpriteRenderer::AddQuad(Renderer& renderer, const Camera& camera, Rect local, Rect uv,
                             const QuadShade& shade) const {
    const Vec2 at[4] = {
        {local.x, local.y}, {local.xMax(), local.y}, {local.xMax(), local.yMax()}, {local.x, local.yMax()}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        // Each corner goes through the node by itself, so its turn and scale reach slices as well
        // as whole pictures.
        const Vec3 s = camera.WorldToScreenPoint(node().TransformPoint({at[i].x, at[i].y, 0}));
        corners[i] = {s.x, s.y};
    }
    renderer.batch().AddQuad(corners, sprite ? sprite->layer : -1, uv, shade);
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (!clipAbove) {
        DrawPicture(renderer, camera);
        return;
    }
    renderer.batch().SetClipTop(camera.WorldToScreenPoint({0, *clipAbove, 0}).y);
    DrawPicture(renderer, camera);
    // The clip stays set in the batch, so without this it would cut whatever is drawn next.
    renderer.batch().ClearClip();
}

void SpriteRenderer::DrawPicture(Renderer& renderer, const Camera& camera) {
    if (const auto* outline = GetComponent<Outline>(); outline && outline->isActiveAndEnabled())
        outline->DrawBehind(renderer, camera, *this);
    const QuadShade shade = Shade();
    const bool resized = size.x > 0 && size.y > 0;
    // DrawSliced divides by the pixel sizes, so a sprite without them is drawn as one quad.
    if (resized && sprite && !sprite->border.empty() && sprite->pixelWidth > 0 && sprite->pixelHeight > 0) {
        DrawSliced(renderer, camera, shade);
        return;
    }
    const Vec2 half = drawnSize() * 0.5f;
    Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
    // Starts at the far edge and runs backwards: x 0.25, width 0.5 becomes x 0.75, width -0.5.
    if (flipX) uv = {uv.xMax(), uv.y, -uv.width, uv.height};
    if (flipY) uv = {uv.x, uv.yMax(), uv.width, -uv.height};
    AddQuad(renderer, camera, {-half.x, -half.y, 2 * half.x, 2 * half.y}, uv, shade);
}

void SpriteRenderer::DrawSliced(Renderer& renderer, const Camera& camera, const QuadShade& shade) const {
    const Vec2 half = size * 0.5f;
    // World units per texel, as the sprite's own size gives them.
    const float unit = sprite->size.x / static_cast<float>(sprite->pixelWidth);
    const SpriteBorder& b = sprite->border;
    // Shrinks the borders when they would overlap: 2 units of side borders in a width of 1 give
    // 0.5. A zero border sum divides to infinity, leaving 1.
    const float k =
        std::min({1.0f, size.x / ((b.left + b.right) * unit), size.y / ((b.bottom + b.top) * unit)});
    const float xs[4] = {-half.x, -half.x + b.left * unit * k, half.x - b.right * unit * k, half.x};
    const float ys[4] = {-half.y, -half.y + b.bottom * unit * k, half.y - b.top * unit * k, half.y};
    const Rect& uv = sprite->uv;
    // Not scaled by `k`: a shrunken corner still shows its whole border.
    const float us[4] = {uv.x, uv.x + uv.width * b.left / static_cast<float>(sprite->pixelWidth),
                         uv.xMax() - uv.width * b.right / static_cast<float>(sprite->pixelWidth), uv.xMax()};
    const float vs[4] = {uv.y, uv.y + uv.height * b.bottom / static_cast<float>(sprite->pixelHeight),
                         uv.yMax() - uv.height * b.top / static_cast<float>(sprite->pixelHeight), uv.yMax()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            AddQuad(renderer, camera, {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                    {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, shade);
}

} // namespace engine
