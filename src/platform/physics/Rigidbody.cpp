/*
 * Keeps a node's rigid-body settings and passes them to a PhysicsBody while one exists. Setters
 * store the value first and then forward it, so whatever is set before the body is made gets
 * replayed by ApplySettings. EnsureBody makes the body when first needed and moves the node's
 * colliders onto it, disabling only switches it off, and Release gives the colliders back and
 * destroys it. Forces and sleep calls are not stored, so without a body they do nothing.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsUnits.h"

#include <box2d/box2d.h>
#include <cmath>
#include <string>

namespace engine {

Rigidbody::Rigidbody() = default;

// A rigidbody that never woke (disabled from the start) may still own the body its colliders made.
Rigidbody::~Rigidbody() {
    Release();
}

// Returns true when the value is bad, so a setter can leave before storing it. NaN fails the
// comparison and is reported as well.
bool Rigidbody::ReportBadValue(const char* what, float value) const {
    if (value > 0 && std::isfinite(value)) return false;
    Log::Error("Rigidbody on node '" + node().name() + "': " + what + " must be above 0, not " +
               std::to_string(value) + "; the value is ignored");
    return true;
}

void Rigidbody::SetBodyType(BodyType type) {
    _bodyType = type;
    if (_body) _body->SetType(type);
}

// Box2D's figure follows the colliders when a density is set, and is 0 for a static body. Without
// a body the stored mass is returned, even if a density has been set.
float Rigidbody::mass() const {
    return _body ? _body->body().GetMass() : _mass;
}

void Rigidbody::SetMass(float kg) {
    if (ReportBadValue("mass", kg)) return;
    _mass = kg;
    // ApplySettings prefers any density above 0, so an old one left here would override this mass
    // when the body is made.
    _density = 0;
    if (_body) _body->SetMass(kg);
}

void Rigidbody::SetDensity(float kgPerSquareUnit) {
    if (ReportBadValue("density", kgPerSquareUnit)) return;
    _density = kgPerSquareUnit;
    if (_body) _body->SetDensity(kgPerSquareUnit);
}

void Rigidbody::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (_body) _body->body().SetGravityScale(scale);
}

void Rigidbody::SetLinearDamping(float damping) {
    _linearDamping = damping;
    if (_body) _body->body().SetLinearDamping(damping);
}

void Rigidbody::SetAngularDamping(float damping) {
    _angularDamping = damping;
    if (_body) _body->body().SetAngularDamping(damping);
}

void Rigidbody::SetFixedRotation(bool fixed) {
    _fixedRotation = fixed;
    if (_body) _body->body().SetFixedRotation(fixed);
}

void Rigidbody::SetSleepingAllowed(bool allowed) {
    _sleepingAllowed = allowed;
    if (_body) _body->body().SetSleepingAllowed(allowed);
}

Vec3 Rigidbody::drawnPosition() const {
    if (!_body) return node().position();
    const Vec2 at = _body->DrawnPosition(app().physics().drawingAlpha());
    return {at.x, at.y, node().position().z};
}

void Rigidbody::SetContinuousCollision(bool on) {
    _continuousCollision = on;
    if (_body) _body->body().SetBullet(on);
}

// Reads the body and not the node, so a node moved by other code shows up here only once the body
// has been synced.
Vec3 Rigidbody::position() const {
    if (!_body) return node().position();
    return PhysicsUnits::ToUnits(_body->body().GetPosition(), node().position().z);
}

float Rigidbody::rotation() const {
    return _body ? PhysicsUnits::ToDegrees(_body->body().GetAngle()) : node().rotation();
}

Vec3 Rigidbody::velocity() const {
    return _body ? PhysicsUnits::ToUnits(_body->body().GetLinearVelocity(), 0) : _velocity;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    // Only the starting value for a body yet to be made; the simulation doesn't write back to it,
    // which is why velocity() asks the body when there is one.
    _velocity = {velocity.x, velocity.y, 0};
    if (_body) _body->body().SetLinearVelocity(PhysicsUnits::ToBox2D(velocity));
}

float Rigidbody::angularVelocity() const {
    return _body ? PhysicsUnits::ToDegrees(_body->body().GetAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (_body) _body->body().SetAngularVelocity(PhysicsUnits::ToRadians(degreesPerSecond));
}

// Forces are in board units, so 500 becomes 5 N. Each mode also wakes a sleeping body, which would
// otherwise ignore the push.
void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!_body) return;
    b2Body& body = _body->body();
    const b2Vec2 f = PhysicsUnits::ToBox2D(force);
    switch (mode) {
    case ForceMode::Force:
        body.ApplyForceToCenter(f, true);
        break;
    case ForceMode::Acceleration:
        // Box2D divides by mass, so multiplying first makes the result independent of it: 200
        // units/s² on 3 kg becomes 2 m/s² × 3 = 6 N, which accelerates the body by 2 m/s² again.
        body.ApplyForceToCenter(body.GetMass() * f, true);
        break;
    case ForceMode::Impulse:
        // An impulse changes the velocity at once, whereas a force acts over the next step.
        body.ApplyLinearImpulseToCenter(f, true);
        break;
    case ForceMode::VelocityChange:
        body.ApplyLinearImpulseToCenter(body.GetMass() * f, true);
        break;
    }
}

void Rigidbody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!_body) return;
    // Distance is measured from the centre of mass, which differs from the node's position when
    // the colliders are off centre.
    const Vec2 at = PhysicsUnits::ToUnits(_body->body().GetWorldCenter());
    const Vec2 fromCentre = at - Vec2{centre.x, centre.y};
    const float distance = std::sqrt(fromCentre.x * fromCentre.x + fromCentre.y * fromCentre.y);
    if (radius > 0 && distance > radius) return;
    const Vec2 away = at - Vec2{centre.x, centre.y - upwardsModifier};
    const float length = std::sqrt(away.x * away.x + away.y * away.y);
    if (length <= 1e-6f) return; // at the centre itself there is no direction to push in
    // A force of 300 with radius 100 on a body at (30, 40) from the centre: the distance is 50, so
    // the magnitude is 150, and with no upwards modifier the push is (90, 120).
    const float magnitude = radius > 0 ? force * (1 - distance / radius) : force;
    AddForce(Vec3{away.x, away.y, 0} * (magnitude / length), mode);
}

bool Rigidbody::IsSleeping() const {
    return !_body || !_body->body().IsEnabled() || !_body->body().IsAwake();
}

void Rigidbody::WakeUp() {
    if (_body) _body->body().SetAwake(true);
}

void Rigidbody::Sleep() {
    if (_body) _body->body().SetAwake(false);
}

void Rigidbody::MovePosition(Vec3 position) {
    // Teleport takes no position, so the node must hold the new one before it is called.
    node().SetPosition(position);
    if (_body) _body->Teleport();
}

void Rigidbody::MoveRotation(float degrees) {
    node().SetRotation(degrees);
    if (_body) _body->Teleport();
}

void Rigidbody::OnEnable() {
    // A new body already starts in the right state; this call matters for one kept from an earlier
    // enable.
    EnsureBody().body().SetEnabled(true);
}

void Rigidbody::OnDisable() {
    if (_body) _body->body().SetEnabled(false);
}

void Rigidbody::OnDestroy() {
    Release();
}

void Rigidbody::Release() {
    // OnDestroy and the destructor both come here, and the second call finds nothing left to do.
    if (!_body) return;
    // Copied because the list is still needed after the body is gone, and because detaching may
    // change the body's own list during the loop.
    const std::vector<Collider*> colliders = _body->colliders();
    for (Collider* c : colliders) c->Detach();
    // The body goes before any collider is attached again, so none can land back on it.
    _body.reset();
    // Colliders left on a living node carry on as static shapes.
    if (node().IsDestroyed()) return;
    for (Collider* c : colliders)
        if (c->isActiveAndEnabled()) c->Attach();
}

PhysicsBody& Rigidbody::EnsureBody() {
    if (_body) return *_body;
    _body = std::make_unique<PhysicsBody>(app().physics(), node(), _bodyType, isActiveAndEnabled(), this);
    ApplySettings();
    // Colliders that woke first made static bodies of their own; they move onto this one.
    for (Collider* c : node().GetComponents<Collider>()) {
        // Colliders without a body have not attached yet and are left alone. `_body` is already
        // set here, so an EnsureBody call made while attaching returns at once.
        if (!c->body() || c->body() == _body.get()) continue;
        c->Detach();
        c->Attach();
    }
    return *_body;
}

void Rigidbody::ApplySettings() {
    b2Body& body = _body->body();
    body.SetGravityScale(_gravityScale);
    body.SetLinearDamping(_linearDamping);
    body.SetAngularDamping(_angularDamping);
    body.SetFixedRotation(_fixedRotation);
    body.SetSleepingAllowed(_sleepingAllowed);
    body.SetBullet(_continuousCollision);
    body.SetLinearVelocity(PhysicsUnits::ToBox2D(_velocity));
    body.SetAngularVelocity(PhysicsUnits::ToRadians(_angularVelocity));
    // Density and mass exclude each other, and a density of 0 means the fixed mass applies.
    if (_density > 0) {
        _body->SetDensity(_density);
    } else {
        _body->SetMass(_mass);
    }
}

} // namespace engine
