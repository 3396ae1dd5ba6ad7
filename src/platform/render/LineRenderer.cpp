/*
 * Turns a polyline in world space into screen quads: a band for each segment and a disc on each
 * point, which rounds joints and ends. Draw projects the points into a shared scratch list, and
 * AddQuads walks that list once for the rim, if there is one, and once for the line itself.
 */
#include "platform/render/LineRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteLibrary.h"

#include <cmath>

namespace engine {

void LineRenderer::SetPositions(std::vector<Vec3> points, std::vector<int> strokeStarts) {
    _points = std::move(points);
    _strokeStarts = std::move(strokeStarts);
}

void LineRenderer::Clear() {
    _points.clear();
    _strokeStarts.clear();
}

// An index out of range is ignored; the list never grows here.
void LineRenderer::SetPosition(int index, Vec3 point) {
    if (index >= 0 && index < positionCount()) _points[static_cast<size_t>(index)] = point;
}

float LineRenderer::SortDepth() const {
    return _points.empty() ? node().position().z : _points.front().z;
}

void LineRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (_points.empty()) return;
    const Color tint = material().color();
    QuadShade shade;
    // The line's own colour times the material's, channel by channel, alpha included.
    shade.color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    shade.contrast = material().GetFloat(Material::kContrastId);
    shade.brightness = material().GetFloat(Material::kBrightnessId);
    std::vector<Vec2>& screen = _screenPoints;
    // Clearing keeps the capacity for the next frame.
    screen.clear();
    for (const Vec3 p : _points) {
        const Vec3 s = camera.WorldToScreenPoint(p);
        screen.push_back({s.x, s.y});
    }
    const float ppu = camera.pixelsPerUnit();
    if (edgeWidth > 0) {
        // The rim goes first so the line covers its middle. A width of 6 with an edgeWidth of 2
        // gives a band of 10 units, 2 showing on each side. It keeps the line's contrast and
        // brightness.
        QuadShade edge = shade;
        edge.color = edgeColor;
        AddQuads(renderer, (width + 2 * edgeWidth) * ppu, edge);
    }
    AddQuads(renderer, width * ppu, shade);
}

// Reads _screenPoints, so Draw must have filled it for this camera first.
void LineRenderer::AddQuads(Renderer& renderer, float w, const QuadShade& shade) const {
    const Sprite* band = renderer.sprites().Find(Renderer::kLineSprite);
    const Sprite* disc = renderer.sprites().Find(Renderer::kDiscSprite);
    const std::vector<Vec2>& screen = _screenPoints;
    auto nextStroke = _strokeStarts.begin();
    // Written as i + 1 < size because size - 1 would wrap round on an empty list.
    for (size_t i = 0; i + 1 < screen.size(); ++i) {
        while (nextStroke != _strokeStarts.end() && *nextStroke <= static_cast<int>(i)) ++nextStroke;
        // Leaves the gap between strokes. With starts {0, 3}, i = 2 finds 3 next and skips the
        // segment from point 2 to point 3. The single forward pass relies on the starts rising.
        if (nextStroke != _strokeStarts.end() && *nextStroke == static_cast<int>(i + 1)) continue;
        const Vec2 a = screen[i], b = screen[i + 1];
        const Vec2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Avoids dividing by almost zero when points coincide; their discs are still drawn.
        if (length < 1e-3f) continue;
        // Half the width, at right angles to the segment: from (0, 0) to (10, 0) with w = 4 it is
        // (0, 2), so the band spans y from -2 to 2.
        const Vec2 n{-d.y / length * w * 0.5f, d.x / length * w * 0.5f};
        const Vec2 corners[4] = {a - n, b - n, b + n, a + n};
        renderer.batch().AddQuad(corners, band ? band->layer : -1, band ? band->uv : Rect{0, 0, 1, 1}, shade);
    }
    // Round joints and ends.
    for (const Vec2 p : screen) {
        const Vec2 corners[4] = {{p.x - w * 0.5f, p.y - w * 0.5f},
                                 {p.x + w * 0.5f, p.y - w * 0.5f},
                                 {p.x + w * 0.5f, p.y + w * 0.5f},
                                 {p.x - w * 0.5f, p.y + w * 0.5f}};
        renderer.batch().AddQuad(corners, disc ? disc->layer : -1, disc ? disc->uv : Rect{0, 0, 1, 1}, shade);
    }
}

} // namespace engine
