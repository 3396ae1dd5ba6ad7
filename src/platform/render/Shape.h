#pragma once

#include "platform/Math.h"
#include "platform/render/Rect.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

// A filled outline given by its signed distance: negative inside, positive outside, in pixels.
// Painting with distances gives smooth, antialiased edges at any size.
class Shape {
public:
    // `bounds` holds every point inside the shape; painting looks only there. `boundedSlope` says that
    // the distance never changes faster than the point moves, as with true distances.
    Shape(std::function<float(Vec2)> distance, Rect bounds, bool boundedSlope = false)
        : _distance(std::move(distance)), _bounds(bounds), _boundedSlope(boundedSlope) {}

    static Shape Circle(Vec2 center, float radius);
    static Shape Ellipse(Vec2 center, Vec2 radii);
    // A polygon (convex or not) grown by `rounding`, which rounds its outer corners.
    static Shape Polygon(std::vector<Vec2> points, float rounding = 0);
    // A regular polygon with `sides` corners, the first at `rotationDegrees` from +x; rounding the
    // corners keeps the flat sides where they were.
    static Shape RegularPolygon(Vec2 center, float radius, int sides, float rotationDegrees,
                                float cornerRadius);
    static Shape Star(Vec2 center, float outerRadius, float innerRadius, int points, float cornerRadius);
    static Shape RoundedRect(Rect rect, float cornerRadius);
    static Shape Ring(Vec2 center, float radius, float thickness);

    float Distance(Vec2 p) const { return _distance(p); }
    Rect bounds() const { return _bounds; }
    // When true, the distance at one point bounds it within any radius round that point (it differs by
    // at most the radius), so painting can judge a whole block of pixels from its centre.
    bool boundedSlope() const { return _boundedSlope; }
    // Grown outwards by `amount` pixels (negative shrinks).
    Shape Grown(float amount) const;
    Shape Moved(Vec2 offset) const;
    // Inside this shape and inside `other`.
    Shape Intersected(const Shape& other) const;
    // Inside this shape but not inside `other`.
    Shape Without(const Shape& other) const;

    // 1 well inside, 0 well outside, a smooth edge `softness` pixels wide.
    float Coverage(Vec2 p, float softness = 1) const { return CoverageAt(Distance(p), softness); }
    // The same for a point at `distance`.
    static float CoverageAt(float distance, float softness = 1) {
        return std::clamp(0.5f - distance / std::max(softness, 1e-3f), 0.0f, 1.0f);
    }

private:
    std::function<float(Vec2)> _distance;
    Rect _bounds;
    bool _boundedSlope;
};

} // namespace engine
