/*
 * Turns the node's world position and vertical scale into screen pixels and hands the text to the
 * renderer together with the layout this object keeps.
 */
#include "platform/render/TextRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextAlignment.h"

#include <cmath>

namespace engine {

TextRenderer::TextRenderer() : alignment(TextAlignment::Center) {}

void TextRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (text.empty()) return;
    const Vec3 at = camera.WorldToScreenPoint(node().position());
    // The sign of the scale is dropped: fontSize 0.5 at scale -2 with 40 pixels a unit gives 40.
    const float size = fontSize * std::abs(node().lossyScale().y) * camera.pixelsPerUnit();
    if (size < 1) return;
    const Color tint = material().color();
    renderer.DrawText(_layout, text, {at.x, at.y}, size,
                      {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}, alignment,
                      bold, 0);
}

} // namespace engine
