/*
 * Keeps a Box2D body and a node at the same place, whichever of the two moved. A sum of transform
 * versions, remembered at each sync, tells whether the node was moved from outside since; if so
 * the body is teleported to it before a step, otherwise the body's motion is written to the node
 * after it. For drawing, the node is put between the step's start and end, then restored, then
 * marked as synced again, in that order.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <box2d/box2d.h>

namespace engine {
namespace {

b2BodyType ToBox2D(BodyType type) {
    switch (type) {
    case BodyType::Dynamic:
        return b2_dynamicBody;
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    }
    return b2_staticBody;
}

Vec2 PlanarScale(const Node& node) {
    const Vec3 s = node.lossyScale();
    return {s.x, s.y};
}

} // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& world, Node& node, BodyType type, bool enabled, Rigidbody* rigidbody)
    : _world(world), _node(node), _rigidbody(rigidbody), _scale(PlanarScale(node)) {
    b2BodyDef def;
    def.type = ToBox2D(type);
    def.position = PhysicsUnits::ToBox2D(node.position());
    def.angle = PhysicsUnits::ToRadians(node.rotation());
    def.enabled = enabled;
    // Of() casts this back, so the object must stay at one address for as long as the body lives.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = world.box2d().CreateBody(&def);
    RememberNode();
    RememberStepStart();
}

PhysicsBody::~PhysicsBody() {
    _world.box2d().DestroyBody(_body);
}

PhysicsBody& PhysicsBody::Of(b2Body& body) {
    return *reinterpret_cast<PhysicsBody*>(body.GetUserData().pointer);
}

void PhysicsBody::AddCollider(Collider& collider) {
    _colliders.push_back(&collider);
}

void PhysicsBody::RemoveCollider(Collider& collider) {
    std::erase(_colliders, &collider);
}

void PhysicsBody::SetType(BodyType type) {
    _body->SetType(ToBox2D(type));
    // Box2D recomputes the mass from the fixtures when the type changes, so a fixed mass has to be
    // put back.
    RefreshMass();
}

void PhysicsBody::SetMass(float kg) {
    _mass = kg;
    // Zero density is what marks the mass as fixed for fixtureDensity and RefreshMass.
    _density = 0;
    RefreshMass();
}

void PhysicsBody::SetDensity(float kgPerSquareUnit) {
    _density = kgPerSquareUnit;
    const float density = fixtureDensity();
    for (b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext()) f->SetDensity(density);
    // Box2D leaves the body's mass alone when a fixture's density changes, until the mass data is
    // reset.
    RefreshMass();
}

float PhysicsBody::fixtureDensity() const {
    // With a fixed mass the fixtures only share it out by area, so any density serves.
    if (_density <= 0) return 1;
    return _density * PhysicsUnits::kUnitsPerMetre * PhysicsUnits::kUnitsPerMetre;
}

void PhysicsBody::RefreshShapes() {
    RefreshMass();
    // Setting the transform refreshes the broad-phase boxes of shapes resized in place.
    _body->SetTransform(_body->GetPosition(), _body->GetAngle());
}

// Lets Box2D work out mass, centre and inertia from the fixtures, then scales mass and inertia to
// a fixed mass. Fixtures adding up to 4 kg with a fixed mass of 1 give a factor of 0.25; the
// centre stays.
void PhysicsBody::RefreshMass() {
    if (_body->GetType() != b2_dynamicBody) return;
    _body->ResetMassData();
    if (_density > 0) return;
    b2MassData data;
    _body->GetMassData(&data);
    // Without fixtures that have an area there is no mass to scale, and the division below would
    // be by zero.
    if (data.mass <= 0) return;
    const float factor = _mass / data.mass;
    data.mass = _mass;
    data.I *= factor;
    _body->SetMassData(&data);
}

unsigned PhysicsBody::NodeVersion() const {
    // Versions only grow, so the sum over the ancestors changes whenever any of them moves.
    unsigned version = 0;
    for (const Node* n = &_node; n; n = n->parent()) version += n->transformVersion();
    return version;
}

void PhysicsBody::RememberNode() {
    _syncedVersion = NodeVersion();
    _syncedParent = _node.parent();
}

void PhysicsBody::PullFromNode() {
    // The parent is compared too, since a new parent's versions could add up to the same sum.
    if (NodeVersion() == _syncedVersion && _node.parent() == _syncedParent) return;
    const Vec2 scale = PlanarScale(_node);
    if (!(scale == _scale)) {
        _scale = scale;
        for (Collider* c : _colliders) c->Rescale();
        RefreshMass();
    }
    // Comes after the rescale and also runs when only the scale changed; it records the new
    // version, so the next call returns early.
    Teleport();
}

void PhysicsBody::Teleport() {
    _body->SetTransform(PhysicsUnits::ToBox2D(_node.position()), PhysicsUnits::ToRadians(_node.rotation()));
    _body->SetAwake(true);
    WakeTouching();
    _wasAwake = _body->IsAwake();
    RememberNode();
    // A body put somewhere new is drawn there at once, not swept across from where it was.
    RememberStepStart();
}

void PhysicsBody::WakeTouching() {
    // A body moved away from a resting pile must not leave the pile floating.
    for (b2ContactEdge* edge = _body->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}

void PhysicsBody::PushToNode() {
    if (_body->GetType() == b2_staticBody || !_body->IsEnabled()) return;
    const bool awake = _body->IsAwake();
    // A body that fell asleep in this step still gets one last push, or its node would stop short
    // of the resting place.
    if (!awake && !_wasAwake) return;
    _wasAwake = awake;
    const b2Vec2 p = _body->GetPosition();
    _node.SetPosition(PhysicsUnits::ToUnits(p, _node.position().z));
    _node.SetRotation(PhysicsUnits::ToDegrees(_body->GetAngle()));
    // The writes above count as moves of the node; unrecorded, they would make the next
    // PullFromNode teleport the body.
    RememberNode();
}

void PhysicsBody::RememberStepStart() {
    _stepStart = PhysicsUnits::ToUnits(_body->GetPosition());
    _stepStartAngle = _body->GetAngle();
}

bool PhysicsBody::SyncedWithNode() const {
    return NodeVersion() == _syncedVersion && _node.parent() == _syncedParent;
}

Vec2 PhysicsBody::DrawnPosition(float alpha) const {
    const Vec3 own = _node.position();
    if (!SyncedWithNode() || _body->GetType() == b2_staticBody || !_body->IsEnabled()) return {own.x, own.y};
    const Vec2 end = PhysicsUnits::ToUnits(_body->GetPosition());
    // From 2 to 4 with an alpha of 0.25 this gives 2.5.
    return _stepStart + (end - _stepStart) * alpha;
}

void PhysicsBody::PlaceForDrawing(float alpha) {
    _placedForDrawing = false;
    // Noted before the node is touched, because ResyncAfterDrawing can no longer tell afterwards.
    _syncedBeforeDrawing = SyncedWithNode();
    if (!_syncedBeforeDrawing || _body->GetType() == b2_staticBody || !_body->IsEnabled()) return;
    const Vec2 end = PhysicsUnits::ToUnits(_body->GetPosition());
    const float endAngle = _body->GetAngle();
    if (end == _stepStart && endAngle == _stepStartAngle) return;
    _undrawnLocalPosition = _node.localPosition();
    _undrawnLocalRotation = _node.localRotation();
    // Must be read before SetPosition below: once the node has moved it no longer counts as
    // synced, and DrawnPosition would return the node's own position.
    const Vec2 at = DrawnPosition(alpha);
    _node.SetPosition({at.x, at.y, _node.position().z});
    _node.SetRotation(PhysicsUnits::ToDegrees(_stepStartAngle + (endAngle - _stepStartAngle) * alpha));
    _placedForDrawing = true;
}

void PhysicsBody::RestoreAfterDrawing() {
    if (_placedForDrawing) {
        // Local values, so the node gets back exactly what it held, not a round trip through its parent.
        _node.SetLocalPosition(_undrawnLocalPosition);
        _node.SetLocalRotation(_undrawnLocalRotation);
        _placedForDrawing = false;
    }
}

void PhysicsBody::ResyncAfterDrawing() {
    // A node the game had moved stays out of step on purpose, so that the next PullFromNode still
    // carries that move to the body.
    if (_syncedBeforeDrawing) RememberNode();
    _syncedBeforeDrawing = false;
}

} // namespace engine
