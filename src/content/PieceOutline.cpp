#include "content/PieceOutline.h"

#include "rules/PieceKinds.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {

// Two pieces join when their centres are closer than 49 units, so no outline of a piece that can join
// reaches farther than this from its centre: any two that touch are close enough.
constexpr float kReach = 24.2f;

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

Vec2 OutwardNormal(Vec2 from, Vec2 to) {
    const Vec2 edge = to - from;
    return Vec2{edge.y, -edge.x} * (1 / Length(edge));
}

// Counter-clockwise, without points on the hull's straight runs.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

std::vector<Vec2> Regular(int sides, float radius, float firstDegrees, float innerRadius = 0) {
    const int count = innerRadius > 0 ? 2 * sides : sides;
    std::vector<Vec2> v;
    for (int i = 0; i < count; ++i) {
        const float angle = firstDegrees * engine::kDegToRad +
                            2 * engine::kPi * static_cast<float>(i) / static_cast<float>(count);
        const float r = innerRadius > 0 && i % 2 == 1 ? innerRadius : radius;
        v.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return v;
}

} // namespace

PieceOutline PieceOutline::Circle(float radius) {
    return {{}, radius};
}

PieceOutline PieceOutline::Square(float halfSide, float rounding) {
    const float h = halfSide - rounding;
    return {{{-h, -h}, {h, -h}, {h, h}, {-h, h}}, rounding};
}

PieceOutline PieceOutline::Triangle(float reach, float rounding) {
    return {Regular(3, reach - rounding, 90), rounding};
}

PieceOutline PieceOutline::Diamond(float halfHeight, float halfWidth, float rounding) {
    const float h = halfHeight - rounding, w = halfWidth - rounding;
    return {{{0, -h}, {w, 0}, {0, h}, {-w, 0}}, rounding};
}

PieceOutline PieceOutline::Star(float outer, float inner, float rounding) {
    // The inner corners are concave: rounding grows them outwards by less than the tips.
    return {Regular(5, outer - rounding, 90, inner - rounding * 0.5f), rounding};
}

PieceOutline PieceOutline::Hexagon(float reach, float rounding) {
    return {Regular(6, reach - rounding, 90), rounding};
}

PieceOutline PieceOutline::Of(PieceKind kind) {
    switch (kind) {
    case PieceKind::Circle:
        return Circle(kRoundRadius);
    case PieceKind::Square:
        return Square(19.5f, 8);
    case PieceKind::Triangle:
        return Triangle(kReach, 7);
    case PieceKind::Diamond:
        return Diamond(kReach, 19.4f, 3.5f);
    case PieceKind::Star:
        return Star(kReach, 12.6f, 3.4f);
    case PieceKind::Hexagon:
        return Hexagon(kReach, 4);
    // A crate never joins a chain, so it may reach farther than the others.
    case PieceKind::Obstacle:
        return Square(20.25f, 3.65f);
    case PieceKind::Blast:
        return Circle(kRoundRadius);
    }
    return Circle(kRoundRadius);
}

PieceOutline PieceOutline::Of(std::string_view templateName) {
    return Of(PieceKinds::OfTemplate(templateName));
}

float PieceOutline::Reach() const {
    float farthest = 0;
    for (const Vec2 c : _corners) farthest = std::max(farthest, Length(c));
    return farthest + _rounding;
}

float PieceOutline::Area() const {
    // The polygon, a band as wide as the rounding along its sides, and the corners' arcs, which turn
    // once round in all.
    float twiceArea = 0, perimeter = 0;
    for (size_t i = 0; i < _corners.size(); ++i) {
        const Vec2 a = _corners[i], b = _corners[(i + 1) % _corners.size()];
        twiceArea += a.x * b.y - b.x * a.y;
        perimeter += Length(b - a);
    }
    return std::abs(twiceArea) / 2 + perimeter * _rounding + engine::kPi * _rounding * _rounding;
}

engine::Shape PieceOutline::Drawn(Vec2 centre, float pixelsPerUnit) const {
    if (round()) return engine::Shape::Circle(centre, _rounding * pixelsPerUnit);
    std::vector<Vec2> points;
    for (const Vec2 c : _corners) points.push_back(centre + c * pixelsPerUnit);
    return engine::Shape::Polygon(std::move(points), _rounding * pixelsPerUnit);
}

std::vector<Vec2> PieceOutline::BodyPoints(size_t maxPoints) const {
    if (round()) return {};
    const std::vector<Vec2> hull = ConvexHull(_corners);
    const size_t perCorner = std::max<size_t>(1, maxPoints / hull.size());
    std::vector<Vec2> points;
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vec2 corner = hull[i];
        const Vec2 before = OutwardNormal(hull[(i + hull.size() - 1) % hull.size()], corner);
        const Vec2 after = OutwardNormal(corner, hull[(i + 1) % hull.size()]);
        const float from = std::atan2(before.y, before.x);
        float turn = std::atan2(after.y, after.x) - from;
        if (turn < 0) turn += 2 * engine::kPi;
        // Points at the middles of equal parts of the arc: the body's corners then cut the arc as deep as
        // its sides fall short of the flat edges, and both stay within a unit of the picture.
        for (size_t k = 0; k < perCorner; ++k) {
            const float angle = from + turn * (static_cast<float>(k) + 0.5f) / static_cast<float>(perCorner);
            points.push_back(corner + Vec2{std::cos(angle), std::sin(angle)} * _rounding);
        }
    }
    return points;
}
