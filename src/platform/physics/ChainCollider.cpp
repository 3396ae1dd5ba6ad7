/*
 * Turns a list of points into one two-sided Box2D edge for each pair of neighbours. New points go
 * through ShapeChanged, which rebuilds the edges if the collider is attached. Otherwise they wait
 * for the next attach.
 */
#include "platform/physics/ChainCollider.h"

#include "platform/physics/PhysicsUnits.h"

#include <box2d/box2d.h>
#include <string>

namespace engine {

void ChainCollider::SetPoints(std::vector<Vec2> points, bool loop) {
    _points = std::move(points);
    _loop = loop;
    ShapeChanged();
}

std::vector<std::unique_ptr<b2Shape>> ChainCollider::MakeShapes(Vec2 scale) const {
    std::vector<std::unique_ptr<b2Shape>> shapes;
    std::vector<b2Vec2> vertices;
    for (Vec2 p : _points)
        vertices.push_back(
            PhysicsUnits::ToBox2D(Vec2{(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y}));
    // Box2D's own chains collide on one side only; separate two-sided edges do not care about winding.
    const size_t segments =
        vertices.size() < 2 ? 0 : (_loop && vertices.size() > 2 ? vertices.size() : vertices.size() - 1);
    size_t skipped = 0;
    for (size_t i = 0; i < segments; ++i) {
        // The modulo closes the loop: 4 looped points give 4 segments, and i = 3 joins point 3 to
        // point 0. An open line of 4 gives 3 and never wraps.
        const b2Vec2 a = vertices[i], b = vertices[(i + 1) % vertices.size()];
        // Compares squares to save the root; a point repeated in a row is dropped here too.
        if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) {
            ++skipped;
            continue;
        }
        auto edge = std::make_unique<b2EdgeShape>();
        edge->SetTwoSided(a, b);
        shapes.push_back(std::move(edge));
    }
    if (segments == 0 && !_points.empty())
        ReportBadShape("needs at least 2 points; it collides with nothing");
    if (skipped > 0)
        ReportBadShape(std::to_string(skipped) + " segment(s) shorter than " +
                       std::to_string(PhysicsUnits::ToUnits(b2_linearSlop)) + " units were left out");
    return shapes;
}

} // namespace engine
