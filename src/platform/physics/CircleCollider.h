#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A disc. Its radius in world units is the radius times the larger of the node's x and y scales,
// so a piece that shrinks under a scale tween shrinks its disc too.
class CircleCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    std::vector<std::unique_ptr<b2Shape>> MakeShapes(Vec2 scale) const override;
    bool ResizeShapes(Vec2 scale) override;

private:
    float _radius = 0.5f;
};

} // namespace engine
