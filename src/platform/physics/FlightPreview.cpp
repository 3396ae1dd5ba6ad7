/*
 * Simulates the flight of one body in a private Box2D world, so that the real bodies are not
 * moved. The constructor copies the other enabled bodies as static ones and the flying body with
 * its full motion state. The caller then alternates AddForce and Simulate and reads position. Each
 * step's new touches are told to the real listeners on the flying collider's node, so a listener
 * must expect calls from a preview as well. Without a flying body, forces and steps do nothing.
 */
#include "platform/physics/FlightPreview.h"

#include "platform/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <box2d/box2d.h>

namespace engine {

// Collects the touches the flying body begins, and lets only the pairs through that the real
// world's layers let collide.
class FlightPreview::Contacts final : public b2ContactListener, public b2ContactFilter {
public:
    // Names the colliders by their index in _colliders, so that TellTouches can look them up again
    // and notice any that have gone.
    struct Touch {
        size_t own;
        size_t other;
        bool trigger;
        Vec3 point;
        Vec3 normal; // from the flying body towards the other collider
    };

    Contacts(const PhysicsWorld& real, const std::vector<Ref<Collider>>& colliders)
        : _real(real), _colliders(colliders) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider* ca = _colliders[IndexOf(a)].get();
        const Collider* cb = _colliders[IndexOf(b)].get();
        // The preview keeps its copied fixtures when a real collider is destroyed; from then on
        // new pairs with it are refused.
        if (!ca || !cb) return false;
        return _real.LayersCollide(ca->node().layer(), cb->node().layer());
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        // Box2D may put the flying body on either side of a contact, so the sides are sorted out
        // here.
        const bool flyingIsA = a->GetBody() == flying;
        if (!flyingIsA && b->GetBody() != flying) return;
        Touch touch{
            IndexOf(flyingIsA ? a : b), IndexOf(flyingIsA ? b : a), a->IsSensor() || b->IsSensor(), {}, {}};
        if (contact->GetManifold()->pointCount > 0) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            touch.point = PhysicsUnits::ToUnits(manifold.points[0], 0);
            // Box2D's normal points from A to B.
            const float sign = flyingIsA ? 1.0f : -1.0f;
            touch.normal = {sign * manifold.normal.x, sign * manifold.normal.y, 0};
        }
        touches.push_back(touch);
    }

    const b2Body* flying = nullptr;
    std::vector<Touch> touches;

private:
    // In this world a fixture's user data is an index into _colliders, not the collider pointer of
    // the real world.
    static size_t IndexOf(b2Fixture* f) { return static_cast<size_t>(f->GetUserData().pointer); }

    const PhysicsWorld& _real;
    const std::vector<Ref<Collider>>& _colliders;
};

namespace {

b2Body* FlyingBodyOf(PhysicsWorld& world, const Rigidbody& body) {
    for (b2Body* b = world.box2d().GetBodyList(); b; b = b->GetNext())
        if (PhysicsBody::Of(*b).rigidbody() == &body) return b;
    // Null leaves the preview without a flying body, and the other methods check for that.
    return nullptr;
}

} // namespace

FlightPreview::FlightPreview(PhysicsWorld& world, Rigidbody& body)
    : _real(world), _rigidbody(body), _depth(body.node().position().z) {
    // Comes before the copying, which reads positions and angles from the Box2D bodies and not
    // from the nodes.
    world.SyncTransforms();
    b2Body* flying = FlyingBodyOf(world, body);
    // _colliders is still empty here; Contacts keeps a reference to it, so it sees the entries
    // that the copying adds.
    _contacts = std::make_unique<Contacts>(_real, _colliders);
    _world = std::make_unique<b2World>(world.box2d().GetGravity());
    // Box2D stores plain pointers to the listener and filter, so _contacts has to live as long as
    // the world uses it.
    _world->SetContactListener(_contacts.get());
    _world->SetContactFilter(_contacts.get());
    CopyStandingBodies(world.box2d(), flying);
    if (flying) _body = &CopyFlyingBody(*flying);
    // Has to be set before the first step, as BeginContact drops touches that do not involve this
    // body.
    _contacts->flying = _body;
}

FlightPreview::~FlightPreview() = default;

void FlightPreview::CopyStandingBodies(b2World& from, const b2Body* except) {
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        // A disabled body or one without fixtures cannot be touched, so it is not copied.
        if (b == except || !b->IsEnabled() || !b->GetFixtureList()) continue;
        b2BodyDef def;
        // Bodies that move in the real world are frozen too, where they stood when the preview was
        // made.
        def.type = b2_staticBody;
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        CopyFixtures(*b, *_world->CreateBody(&def));
    }
}

b2Body& FlightPreview::CopyFlyingBody(b2Body& body) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = body.GetPosition();
    def.angle = body.GetAngle();
    def.linearVelocity = body.GetLinearVelocity();
    def.angularVelocity = body.GetAngularVelocity();
    def.linearDamping = body.GetLinearDamping();
    def.angularDamping = body.GetAngularDamping();
    def.gravityScale = body.GetGravityScale();
    def.fixedRotation = body.IsFixedRotation();
    def.bullet = body.IsBullet();
    // A preview that falls asleep would stop short of where the real flight goes.
    def.allowSleep = false;
    b2Body& copy = *_world->CreateBody(&def);
    CopyFixtures(body, copy);
    b2MassData mass;
    body.GetMassData(&mass);
    // Creating fixtures works out the mass from their densities, so the real mass is written over
    // it afterwards.
    copy.SetMassData(&mass);
    return copy;
}

void FlightPreview::CopyFixtures(b2Body& from, b2Body& to) {
    for (b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef def;
        // CreateFixture clones the shape, so the preview does not share it with the real fixture.
        def.shape = f->GetShape();
        def.density = f->GetDensity();
        def.friction = f->GetFriction();
        def.restitution = f->GetRestitution();
        def.isSensor = f->IsSensor();
        def.filter = f->GetFilterData();
        // The size before the append is the new entry's index: the first fixture gets 0, the next
        // 1. A collider with three fixtures takes three entries.
        def.userData.pointer = _colliders.size();
        _colliders.emplace_back(reinterpret_cast<Collider*>(f->GetUserData().pointer));
        to.CreateFixture(&def);
    }
}

void FlightPreview::AddForce(Vec3 force) {
    // Box2D clears forces after each step, so a lasting force has to be added again before every
    // Simulate.
    if (_body) _body->ApplyForceToCenter(PhysicsUnits::ToBox2D(force), true);
}

void FlightPreview::Simulate(float seconds) {
    // The negated test also turns away NaN. A step of 0 seconds passes: it moves nothing but can
    // still find touches.
    if (!_body || !(seconds >= 0)) return;
    _world->Step(seconds, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    ++_steps;
    // Runs after Step has returned, when the preview world is no longer locked.
    TellTouches();
}

Vec3 FlightPreview::position() const {
    if (!_body) return _rigidbody ? _rigidbody->node().position() : Vec3{};
    // Box2D works in a plane, so z is the depth the node had when the preview was made.
    return PhysicsUnits::ToUnits(_body->GetPosition(), _depth);
}

void FlightPreview::TellTouches() {
    std::vector<Contacts::Touch> touches;
    // Takes the whole batch, so each touch is told once and the list stays fixed while listeners
    // run.
    touches.swap(_contacts->touches);
    for (const auto& touch : touches) {
        Collider* own = _colliders[touch.own].get();
        Collider* other = _colliders[touch.other].get();
        // Checked for each touch, as a listener told of an earlier one may have destroyed a
        // collider or the Rigidbody.
        if (!own || !other || !_rigidbody) continue;
        // Only the flying side is told, and only of begins: the other node hears nothing, and no
        // exit call follows.
        Node& node = own->node();
        // By index: a listener may add components while it is told.
        for (size_t i = 0; i < node.components().size(); ++i) {
            Component& component = *node.components()[i];
            auto* listener = dynamic_cast<ContactListener*>(&component);
            if (!listener || !component.isActiveAndEnabled() || component.IsDestroyed()) continue;
            if (touch.trigger)
                listener->OnTriggerEnter(*own, *other);
            else
                listener->OnCollisionEnter(Collision{*own, *other, touch.point, touch.normal});
        }
    }
}

} // namespace engine
