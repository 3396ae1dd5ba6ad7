#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <memory>
#include <vector>

class b2Fixture;
class b2Shape;

namespace engine {

class PhysicsBody;
class Rigidbody;

// A shape on its node's layer. It belongs to the node's Rigidbody, or to a static body of its
// own when the node has none. Sizes are in node units and follow the node's scale.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    Vec2 offset() const { return _offset; }
    void SetOffset(Vec2 offset);
    float friction() const { return _friction; }
    void SetFriction(float friction);
    float restitution() const { return _restitution; }
    void SetRestitution(float restitution);
    // A trigger reports overlaps but pushes nothing.
    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);

    Rigidbody* attachedRigidbody() const;
    // True when the world point lies inside (x and y; the board is a plane).
    bool OverlapPoint(Vec3 point) const;
    // Present while the collider takes part in the simulation.
    PhysicsBody* body() const { return _body; }
    // Made of several Box2D shapes (a chain's segments), so one other collider can touch it in
    // several places at once.
    bool hasSeveralParts() const { return _severalParts; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The shapes in the body's frame, in metres, for a node of this scale.
    virtual std::vector<std::unique_ptr<b2Shape>> MakeShapes(Vec2 scale) const = 0;
    // Resizes the live shapes in place for a new scale; false has them rebuilt instead.
    virtual bool ResizeShapes(Vec2 scale);
    // After a change of size or outline.
    void ShapeChanged();
    const std::vector<b2Fixture*>& fixtures() const { return _fixtures; }
    // Logs a problem with this collider's settings, naming the collider and its node.
    void ReportBadShape(const std::string& problem) const;

private:
    friend class PhysicsBody;
    friend class Rigidbody;

    void Attach();
    void Detach();
    void Rescale();
    void CreateFixtures();
    void DestroyFixtures();

    Vec2 _offset{};
    float _friction = 0.6f;
    float _restitution = 0;
    bool _isTrigger = false;
    PhysicsBody* _body = nullptr;
    std::unique_ptr<PhysicsBody> _ownBody;
    std::vector<b2Fixture*> _fixtures;
    bool _severalParts = false;
};

} // namespace engine
