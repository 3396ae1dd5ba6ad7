/*
 * Keeps one Box2D circle in step with the radius, offset and node scale. The same helper fills a
 * new circle and a live one, so both follow one formula. A new radius on an attached collider
 * reaches the live circle through ShapeChanged and ResizeShapes.
 */
#include "platform/physics/CircleCollider.h"

#include "platform/physics/PhysicsUnits.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <string>

namespace engine {
namespace {

void Shape(b2CircleShape& circle, float radius, Vec2 offset, Vec2 scale) {
    // The absolute values keep a mirrored node's radius positive: 0.5 at scale (-2, 1) becomes 1
    // unit.
    circle.m_radius = PhysicsUnits::ToMetres(radius * std::max(std::abs(scale.x), std::abs(scale.y)));
    circle.m_p = PhysicsUnits::ToBox2D(Vec2{offset.x * scale.x, offset.y * scale.y});
}

} // namespace

void CircleCollider::SetRadius(float radius) {
    // The negated test catches NaN as well as negative values.
    if (!(radius >= 0)) {
        ReportBadShape("radius must be 0 or more, not " + std::to_string(radius) + "; 0 is used");
        radius = 0;
    }
    _radius = radius;
    ShapeChanged();
}

std::vector<std::unique_ptr<b2Shape>> CircleCollider::MakeShapes(Vec2 scale) const {
    auto circle = std::make_unique<b2CircleShape>();
    Shape(*circle, _radius, offset(), scale);
    std::vector<std::unique_ptr<b2Shape>> shapes;
    shapes.push_back(std::move(circle));
    return shapes;
}

bool CircleCollider::ResizeShapes(Vec2 scale) {
    // Resizing in place keeps the contacts, so a shrinking piece does not leave and re-enter them.
    for (b2Fixture* f : fixtures())
        Shape(*static_cast<b2CircleShape*>(f->GetShape()), _radius, offset(), scale);
    return true;
}

} // namespace engine
