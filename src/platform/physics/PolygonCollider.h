#pragma once

#include "platform/physics/Collider.h"

#include <box2d/b2_math.h>

namespace engine {

// The convex hull of 3 to 8 points in node units (Box2D's limit for one convex shape).
class PolygonCollider : public Collider {
public:
    static constexpr size_t kMaxPoints = 8;

    const std::vector<Vec2>& points() const { return _points; }
    void SetPoints(std::vector<Vec2> points);
    // An axis-aligned box of this size around the offset.
    void SetBox(Vec2 size);

protected:
    std::vector<std::unique_ptr<b2Shape>> MakeShapes(Vec2 scale) const override;
    bool ResizeShapes(Vec2 scale) override;

private:
    std::vector<b2Vec2> Vertices(Vec2 scale) const;

    std::vector<Vec2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace engine
