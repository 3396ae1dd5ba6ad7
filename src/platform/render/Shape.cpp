/*
 * Builds shapes as signed distance functions, each paired with bounds and a flag for how fast the
 * distance may change. Basic outlines compute their distance directly, while regular polygons and
 * stars only work out corners and hand them to Polygon. Grown, Moved, Intersected and Without wrap
 * copies of their operands' functions, so a result stays valid after the operands are gone.
 */
#include "platform/render/Shape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

Rect Grow(Rect r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// `points` must not be empty, as the first one seeds both corners.
Rect BoundsOf(const std::vector<Vec2>& points) {
    float x0 = points.front().x, y0 = points.front().y, x1 = x0, y1 = y0;
    for (const Vec2 p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Exact signed distance to a closed polygon: the nearest edge gives the size, crossings the sign.
float PolygonDistance(const std::vector<Vec2>& v, Vec2 p) {
    // Squared distances are compared, so one root at the end is enough.
    float best = Dot(p - v[0], p - v[0]);
    float sign = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        // Clamping keeps the nearest point on the edge itself, not on its endless line.
        // Neighbouring points must differ, or the division is by zero.
        const float t = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        const Vec2 b = w - e * t;
        best = std::min(best, Dot(b, b));
        // One comparison includes its end and the other does not, so a corner level with `p` is
        // not counted twice. Either winding works. For the square 0..2 and p = (1, 1), just the
        // edge at x = 2 flips the sign, giving -1.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(best);
}

std::vector<Vec2> StarPoints(Vec2 center, float outer, float inner, int points) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and alternates outer and inner corners: with 5 points, ten corners 36
        // degrees apart.
        const float angle = kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back({center.x + r * std::cos(angle), center.y + r * std::sin(angle)});
    }
    return v;
}

} // namespace

Shape Shape::Circle(Vec2 center, float radius) {
    return Shape([=](Vec2 p) { return Length(p - center) - radius; },
                 {center.x - radius, center.y - radius, 2 * radius, 2 * radius}, true);
}

Shape Shape::Ellipse(Vec2 center, Vec2 radii) {
    // A close estimate of the distance, exact on the outline, which is all antialiasing needs; away from
    // the outline it may change faster than a true distance, so its slope is not bounded.
    return Shape(
        [=](Vec2 p) {
            const Vec2 q = p - center;
            const float k0 = Length({q.x / radii.x, q.y / radii.y});
            const float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
            // At the centre k1 is 0, so the depth is given directly as the smaller radius. With
            // radii (4, 2) and q = (6, 0), k0 = 1.5 and k1 = 0.375 give 2.
            return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(radii.x, radii.y);
        },
        {center.x - radii.x, center.y - radii.y, 2 * radii.x, 2 * radii.y});
}

Shape Shape::Polygon(std::vector<Vec2> points, float rounding) {
    // Taken before the points are moved into the function below.
    const Rect bounds = Grow(BoundsOf(points), rounding);
    return Shape([v = std::move(points), rounding](Vec2 p) { return PolygonDistance(v, p) - rounding; },
                 bounds, true);
}

// For 4 sides, radius 10 and corner radius 2, the corners move in to 7.17 and the sides to 5.07;
// growing by 2 returns the sides to 7.07, while the rounded corners reach 9.17.
Shape Shape::RegularPolygon(Vec2 center, float radius, int sides, float rotationDegrees, float cornerRadius) {
    // Shrinking the corners' radius by r / cos(pi / n) moves each side in by r; growing by r puts it back.
    const float inner = radius - cornerRadius / std::cos(kPi / static_cast<float>(sides));
    std::vector<Vec2> v;
    for (int i = 0; i < sides; ++i) {
        const float angle =
            rotationDegrees * kDegToRad + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        v.push_back({center.x + inner * std::cos(angle), center.y + inner * std::sin(angle)});
    }
    return Polygon(std::move(v), cornerRadius);
}

Shape Shape::Star(Vec2 center, float outerRadius, float innerRadius, int points, float cornerRadius) {
    // The tips are pulled in by the full corner radius, so growing brings them back to
    // `outerRadius`; the inner corners move in by half of it.
    return Polygon(StarPoints(center, outerRadius - cornerRadius, innerRadius - cornerRadius * 0.5f, points),
                   cornerRadius);
}

Shape Shape::RoundedRect(Rect rect, float cornerRadius) {
    const Vec2 c = rect.center();
    // Half the size of the core rectangle that the rounding grows from; the corner radius should
    // not exceed half the shorter side.
    const Vec2 half{rect.width * 0.5f - cornerRadius, rect.height * 0.5f - cornerRadius};
    return Shape(
        [=](Vec2 p) {
            // Folds the four quadrants into one. Outside the core the first term measures the
            // distance, inside it the second does: a 10 by 6 rectangle with radius 1 gives -2 - 1
            // = -3 at its centre.
            const Vec2 q{std::abs(p.x - c.x) - half.x, std::abs(p.y - c.y) - half.y};
            const float outside = Length({std::max(q.x, 0.0f), std::max(q.y, 0.0f)});
            return outside + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
        },
        rect, true);
}

Shape Shape::Ring(Vec2 center, float radius, float thickness) {
    const float outer = radius + thickness * 0.5f;
    // The absolute value turns one circle into two rims: radius 10 and thickness 4 fill from 8 to
    // 12.
    return Shape([=](Vec2 p) { return std::abs(Length(p - center) - radius) - thickness * 0.5f; },
                 {center.x - outer, center.y - outer, 2 * outer, 2 * outer}, true);
}

Shape Shape::Grown(float amount) const {
    return Shape([d = _distance, amount](Vec2 p) { return d(p) - amount; },
                 Grow(_bounds, std::max(amount, 0.0f)), _boundedSlope);
}

Shape Shape::Moved(Vec2 offset) const {
    return Shape([d = _distance, offset](Vec2 p) { return d(p - offset); },
                 {_bounds.x + offset.x, _bounds.y + offset.y, _bounds.width, _bounds.height}, _boundedSlope);
}

Shape Shape::Intersected(const Shape& other) const {
    // Bounds that do not meet, such as x 0..4 and 6..9, end with size 0 instead of a negative one.
    const float x0 = std::max(_bounds.x, other._bounds.x), y0 = std::max(_bounds.y, other._bounds.y);
    const float x1 = std::min(_bounds.xMax(), other._bounds.xMax());
    const float y1 = std::min(_bounds.yMax(), other._bounds.yMax());
    return Shape([a = _distance, b = other._distance](Vec2 p) { return std::max(a(p), b(p)); },
                 {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)},
                 _boundedSlope && other._boundedSlope);
}

Shape Shape::Without(const Shape& other) const {
    // Negating the other distance swaps its inside and outside. Cutting away never reaches past
    // this shape's own bounds.
    return Shape([a = _distance, b = other._distance](Vec2 p) { return std::max(a(p), -b(p)); }, _bounds,
                 _boundedSlope && other._boundedSlope);
}

} // namespace engine
