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

// Box2D welds points closer than half its slop, which could leave a hull of fewer points than the live shape.
bool FarApart(const std::vector<b2Vec2>& points) {
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            if (b2DistanceSquared(points[i], points[j]) < b2_linearSlop * b2_linearSlop) return false;
    return true;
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
    const std::vector<b2Vec2> vertices = Vertices(scale);
    if (!HasArea(vertices)) {
        ReportBadShape("its points enclose no area at the node's scale; it collides with nothing");
        return shapes;
    }
    auto polygon = std::make_unique<b2PolygonShape>();
    polygon->Set(vertices.data(), static_cast<int32>(vertices.size()));
    shapes.push_back(std::move(polygon));
    return shapes;
}

bool PolygonCollider::ResizeShapes(Vec2 scale) {
    // Resizing in place keeps the contacts, so a piece bouncing under a scale tween stays in its pile.
    // A hull shrunk past what Box2D can hold keeps its last size: the piece is vanishing anyway.
    if (fixtures().size() != 1 || _points.size() < 3 || _points.size() > kMaxPoints) return false;
    const std::vector<b2Vec2> unscaled = Vertices({1, 1});
    if (!HasArea(unscaled) || !FarApart(unscaled)) return false;
    const std::vector<b2Vec2> vertices = Vertices(scale);
    if (!HasArea(vertices) || !FarApart(vertices)) return true;
    static_cast<b2PolygonShape*>(fixtures().front()->GetShape())
        ->Set(vertices.data(), static_cast<int32>(vertices.size()));
    return true;
}

std::vector<b2Vec2> PolygonCollider::Vertices(Vec2 scale) const {
    std::vector<b2Vec2> vertices;
    for (Vec2 p : _points)
        vertices.push_back(
            PhysicsUnits::ToBox2D(Vec2{(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y}));
    return vertices;
}

} // namespace engine
