#pragma once

#include "platform/Math.h"
#include "platform/render/Drawable.h"

#include <vector>

namespace engine {

struct QuadShade;

// A polyline through world points, with rounded joints. It may be drawn in several strokes: no
// segment joins a stroke's first point to the point before it.
class LineRenderer : public Drawable {
public:
    // World units.
    float width = 6;
    // Multiplies the material colour.
    Color color = Color::White();
    // A rim of this width on each side, drawn under the line in its own colour (not multiplied), so
    // that a light line reads over light pictures too. None while the width is 0.
    float edgeWidth = 0;
    Color edgeColor = Color::Black();

    const std::vector<Vec3>& points() const { return _points; }
    int positionCount() const { return static_cast<int>(_points.size()); }
    // The indices of the points that start a new stroke, rising; the first stroke starts at 0.
    const std::vector<int>& strokeStarts() const { return _strokeStarts; }
    void SetPositions(std::vector<Vec3> points, std::vector<int> strokeStarts = {});
    void SetPosition(int index, Vec3 point);
    void AddPosition(Vec3 point) { _points.push_back(point); }
    void Clear();

    // The z of the first point: lines are drawn at one depth.
    float SortDepth() const override;
    void Draw(Renderer& renderer, const Camera& camera) override;

private:
    // Every segment and round joint, `w` pixels wide.
    void AddQuads(Renderer& renderer, float w, const QuadShade& shade) const;

    std::vector<Vec3> _points;
    std::vector<int> _strokeStarts;
    // The points on the screen, kept from frame to frame so drawing allocates nothing.
    std::vector<Vec2> _screenPoints;
};

} // namespace engine
