#pragma once

#include "platform/Math.h"
#include "platform/physics/BodyType.h"

#include <vector>

class b2Body;

namespace engine {

class Collider;
class Node;
class PhysicsWorld;
class Rigidbody;

// One Box2D body kept in step with its node: moves of the node are pulled into the body before
// a step, the motion of an awake body is pushed into the node after it. Owned by its Rigidbody,
// or by a collider on a node without one (then static).
class PhysicsBody {
public:
    PhysicsBody(PhysicsWorld& world, Node& node, BodyType type, bool enabled, Rigidbody* rigidbody);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    static PhysicsBody& Of(b2Body& body);

    b2Body& body() const { return *_body; }
    Node& node() const { return _node; }
    PhysicsWorld& world() const { return _world; }
    Rigidbody* rigidbody() const { return _rigidbody; }
    const std::vector<Collider*>& colliders() const { return _colliders; }
    // The node's scale the colliders are built for.
    Vec2 scale() const { return _scale; }

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);

    void SetType(BodyType type);
    // A fixed mass spread over the colliders by area, or a density per square board unit.
    void SetMass(float kg);
    void SetDensity(float kgPerSquareUnit);
    // Density for a new fixture, in Box2D's kilograms per square metre.
    float fixtureDensity() const;
    // After a collider was added, removed or resized.
    void RefreshShapes();

    // Before a step: a node moved, rotated, rescaled or reparented since the last sync moves its body.
    void PullFromNode();
    // After a step: an awake body, or one that fell asleep in that step, moves its node.
    void PushToNode();
    // Places the body at the node now and wakes what it touches.
    void Teleport();

    // Before a step: where it starts from, so that drawing can go between two steps.
    void RememberStepStart();
    // For drawing only: puts the node `alpha` (0..1) of the way from where the last step started
    // to where it ended. A node that something else moved since that step stays where it was put.
    void PlaceForDrawing(float alpha);
    // Where PlaceForDrawing puts the node for `alpha`: its own position when the game moved it since
    // the last step, or the body does not move.
    Vec2 DrawnPosition(float alpha) const;
    // Puts back what PlaceForDrawing moved. Then, once every body is back, ResyncAfterDrawing
    // keeps a node that was in step with its body in step (a moved ancestor counts as a move).
    void RestoreAfterDrawing();
    void ResyncAfterDrawing();

private:
    unsigned NodeVersion() const;
    bool SyncedWithNode() const;
    void RememberNode();
    void RefreshMass();
    void WakeTouching();

    PhysicsWorld& _world;
    Node& _node;
    Rigidbody* _rigidbody;
    b2Body* _body = nullptr;
    std::vector<Collider*> _colliders;
    float _mass = 1;
    float _density = 0; // 0: the mass is fixed instead
    unsigned _syncedVersion = 0;
    const Node* _syncedParent = nullptr;
    Vec2 _scale{1, 1};
    bool _wasAwake = true;
    Vec2 _stepStart{};
    float _stepStartAngle = 0;
    bool _placedForDrawing = false;
    bool _syncedBeforeDrawing = false;
    Vec3 _undrawnLocalPosition{};
    float _undrawnLocalRotation = 0;
};

} // namespace engine
