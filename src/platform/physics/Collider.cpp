/*
 * Ties a collider's settings to the Box2D fixtures that carry them out. Enabling attaches it to
 * the node's Rigidbody or to a static body of its own, and disabling undoes that. Settings changed
 * while detached are only stored, and CreateFixtures applies them at the next attach. A change of
 * outline goes through ShapeChanged, which resizes the fixtures in place if the subclass can and
 * otherwise rebuilds them.
 */
#include "platform/physics/Collider.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/Rigidbody.h"

#include <box2d/box2d.h>

namespace engine {

Collider::Collider() = default;

Collider::~Collider() = default;

void Collider::SetOffset(Vec2 offset) {
    _offset = offset;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    _friction = friction;
    // Box2D mixes friction when a contact is made, so pairs already touching keep the value they
    // began with.
    for (b2Fixture* f : _fixtures) f->SetFriction(friction);
}

void Collider::SetRestitution(float restitution) {
    _restitution = restitution;
    for (b2Fixture* f : _fixtures) f->SetRestitution(restitution);
}

void Collider::SetTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    for (b2Fixture* f : _fixtures) f->SetSensor(isTrigger);
}

Rigidbody* Collider::attachedRigidbody() const {
    return _body ? _body->rigidbody() : nullptr;
}

bool Collider::OverlapPoint(Vec3 point) const {
    const b2Vec2 p = PhysicsUnits::ToBox2D(point);
    for (const b2Fixture* f : _fixtures)
        if (f->TestPoint(p)) return true;
    return false;
}

void Collider::OnEnable() {
    Attach();
}

void Collider::OnDisable() {
    Detach();
}

void Collider::Attach() {
    if (_body) return;
    Rigidbody* rigidbody = node().GetComponent<Rigidbody>();
    // A Rigidbody marked as destroyed can still be found on the node; the collider then gets its
    // own static body.
    if (rigidbody && !rigidbody->IsDestroyed()) {
        _body = &rigidbody->EnsureBody();
    } else {
        _ownBody = std::make_unique<PhysicsBody>(app().physics(), node(), BodyType::Static, true, nullptr);
        _body = _ownBody.get();
    }
    _body->AddCollider(*this);
    CreateFixtures();
    // Comes last, once the body has its new fixtures.
    _body->RefreshShapes();
}

void Collider::Detach() {
    if (!_body) return;
    // The fixtures go first, while _body still points to the body that holds them.
    DestroyFixtures();
    _body->RemoveCollider(*this);
    if (_ownBody) {
        _ownBody.reset();
    } else {
        _body->RefreshShapes();
    }
    _body = nullptr;
}

void Collider::CreateFixtures() {
    b2FixtureDef def;
    def.friction = _friction;
    def.restitution = _restitution;
    def.isSensor = _isTrigger;
    def.density = _body->fixtureDensity();
    // ContactRelay and FlightPreview read this pointer back to get from a fixture to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    const auto shapes = MakeShapes(_body->scale());
    for (const auto& shape : shapes) {
        // CreateFixture clones the shape, so the local shapes may be freed when this method
        // returns.
        def.shape = shape.get();
        _fixtures.push_back(_body->body().CreateFixture(&def));
    }
    _severalParts = shapes.size() > 1 || (shapes.size() == 1 && shapes.front()->GetChildCount() > 1);
}

void Collider::DestroyFixtures() {
    for (b2Fixture* f : _fixtures) _body->body().DestroyFixture(f);
    _fixtures.clear();
}

bool Collider::ResizeShapes(Vec2 /*scale*/) {
    return false;
}

void Collider::Rescale() {
    // Needs an attached body; ShapeChanged checks for one before it calls.
    if (ResizeShapes(_body->scale())) return;
    DestroyFixtures();
    CreateFixtures();
}

void Collider::ShapeChanged() {
    if (!_body) return;
    Rescale();
    _body->RefreshShapes();
}

void Collider::ReportBadShape(const std::string& problem) const {
    Log::Error(ClassName() + " on node '" + node().name() + "': " + problem);
}

} // namespace engine
