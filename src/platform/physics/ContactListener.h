#pragma once

#include "platform/Math.h"

namespace engine {

class Collider;

// One side's view of a touch between two solid colliders.
struct Collision {
    // The listener's own collider and the one it touched.
    Collider& collider;
    Collider& other;
    // Where they first touched and the normal from the own collider towards the other (z = 0).
    Vec3 point;
    Vec3 normal;
};

// Implemented by a component that wants to hear about the touches of its node's colliders.
// Calls come after the physics step that found the touch, from the frame's physics phase or
// from PhysicsWorld::Simulate. A begin and its end are reported once per pair of colliders.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    // Either collider is a trigger: the two overlap but do not push each other.
    virtual void OnTriggerEnter(Collider& /*own*/, Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*own*/, Collider& /*other*/) {}
};

} // namespace engine
