#pragma once

#include "platform/Math.h"
#include "platform/Ref.h"

#include <memory>
#include <vector>

class b2Body;
class b2World;

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

// The flight of one body worked out ahead of time. The body flies through a copy of the world in
// which every other collider stands where it stands now and stays there, so looking ahead leaves
// the real world exactly as it was: stepping the real world instead would move every other body by
// the time looked ahead, and let the body push them.
class FlightPreview {
public:
    // Copies the world around `body` as the last step or sync left it.
    FlightPreview(PhysicsWorld& world, Rigidbody& body);
    ~FlightPreview();
    FlightPreview(const FlightPreview&) = delete;
    FlightPreview& operator=(const FlightPreview&) = delete;

    // A force for the next step, as Rigidbody::AddForce with ForceMode::Force.
    void AddForce(Vec3 force);
    // One step of `seconds`. Then every touch the body began in it is told to the contact listeners
    // of the body's node, naming the real colliders, as a step of the real world would tell it.
    void Simulate(float seconds);
    // Where the flying body is; z is its node's.
    Vec3 position() const;
    int stepCount() const { return _steps; }

private:
    class Contacts;

    void CopyStandingBodies(b2World& from, const b2Body* except);
    b2Body& CopyFlyingBody(b2Body& body);
    void CopyFixtures(b2Body& from, b2Body& to);
    void TellTouches();

    const PhysicsWorld& _real;
    Ref<Rigidbody> _rigidbody;
    float _depth = 0;
    // Fixture user data in the copy is an index into this list: a listener told of a touch may
    // remove a real collider, which must then read as gone rather than dangle.
    std::vector<Ref<Collider>> _colliders;
    std::unique_ptr<Contacts> _contacts;
    std::unique_ptr<b2World> _world;
    b2Body* _body = nullptr;
    int _steps = 0;
};

} // namespace engine
