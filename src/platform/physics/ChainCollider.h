#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A line through points in node units, closed into a loop on request: walls and floors.
// Both sides collide, so the order of the points does not matter.
class ChainCollider : public Collider {
public:
    const std::vector<Vec2>& points() const { return _points; }
    bool loop() const { return _loop; }
    void SetPoints(std::vector<Vec2> points, bool loop = false);

protected:
    std::vector<std::unique_ptr<b2Shape>> MakeShapes(Vec2 scale) const override;

private:
    std::vector<Vec2> _points;
    bool _loop = false;
};

} // namespace engine
