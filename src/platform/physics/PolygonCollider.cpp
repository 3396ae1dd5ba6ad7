#include "platform/physics/PolygonCollider.h"

#include "platform/physics/PhysicsUnits.h"

#include <box2d/box2d.h>
#include <cmath>
#include <string>

namespace engine {
namespace {

// Box2D turns a hull without area into a 2 m box, so such a hull is refused beforehand.
bool HasArea(const std::vector<b2Vec2>& points) {
    const float minimum = b2_linearSlop * b2_linearSlop;
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            for (size_t k = j + 1; k < points.size(); ++k)
                if (std::abs(b2Cross(points[j] - points[i], points[k] - points[i])) > minimum) return true;
    return false;
}

} // namespace

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    _points = std::move(points);
    ShapeChanged();
}

void PolygonCollider::SetBox(Vec2 size) {
    const float hx = size.x / 2, hy = size.y / 2;
    SetPoints({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
}

std::vector<std::unique_ptr<b2Shape>> PolygonCollider::MakeShapes(Vec2 scale) const {
    std::vector<std::unique_ptr<b2Shape>> shapes;
    if (_points.size() < 3 || _points.size() > kMaxPoints) {
        ReportBadShape("needs 3 to " + std::to_string(kMaxPoints) + " points, has " +
                       std::to_string(_points.size()) + "; it collides with nothing");
        return shapes;
    }
    std::vector<b2Vec2> vertices;
    for (Vec2 p : _points)
        vertices.push_back(
            PhysicsUnits::ToBox2D(Vec2{(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y}));
    if (!HasArea(vertices)) {
        ReportBadShape("its points enclose no area at the node's scale; it collides with nothing");
        return shapes;
    }
    auto polygon = std::make_unique<b2PolygonShape>();
    polygon->Set(vertices.data(), static_cast<int32>(vertices.size()));
    shapes.push_back(std::move(polygon));
    return shapes;
}

} // namespace engine
