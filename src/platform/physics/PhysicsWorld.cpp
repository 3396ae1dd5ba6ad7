/*
 * Runs a Box2D world in fixed steps and answers ray, circle and sweep queries against it,
 * converting between board units and metres at the border. Advance turns frame time into whole
 * steps; each step pulls moved nodes into their bodies, lets Box2D solve, writes the results back
 * to the nodes and then lets the relay report contacts. Queries read the bodies as they stand and
 * pull nothing in, so a node moved since the last step is found at its old place until
 * SyncTransforms runs. Placing bodies for drawing has to be followed by restoring them before game
 * code reads the nodes again.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactRelay.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsUnits.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <string>

namespace engine {
namespace {

// The accumulator counts in double so that whole runs of frames owe whole numbers of steps.
constexpr double kStepTolerance = 1e-7;
// Below this the direction is taken to have no z part (or, for a sweep, no x and y part).
constexpr float kFlat = 1e-4f;

// Every fixture in this world must carry its Collider's address in its user data, because the
// queries dereference it without a check.
Collider& ColliderOf(b2Fixture& fixture) {
    return *reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
}

// Lets a lambda serve as Box2D's callback. The lambda returns true to go on to the next candidate
// and false to end the query.
template <class Report> class FixtureQuery final : public b2QueryCallback {
public:
    explicit FixtureQuery(Report report) : _report(std::move(report)) {}
    bool ReportFixture(b2Fixture* fixture) override { return _report(*fixture); }

private:
    Report _report;
};

// The lambda's return value steers Box2D's ray: -1 skips the fixture, 0 ends the cast, a fraction
// cuts the ray there and 1 leaves its length alone.
template <class Report> class RayQuery final : public b2RayCastCallback {
public:
    explicit RayQuery(Report report) : _report(std::move(report)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        return _report(*fixture, point, normal, fraction);
    }

private:
    Report _report;
};

// The disc branch takes `at.p` as the circle's centre and ignores the circle's own `m_p`, so
// callers must leave `m_p` at zero and put the position in `at`.
bool Overlaps(b2Fixture& fixture, const b2CircleShape& circle, const b2Transform& at) {
    const b2Shape& shape = *fixture.GetShape();
    const b2Transform& transform = fixture.GetBody()->GetTransform();
    if (shape.GetType() == b2Shape::e_circle) {
        // Pieces are discs: comparing centres is the same test as Box2D's, without its general machinery.
        const b2Vec2 centre = b2Mul(transform, static_cast<const b2CircleShape&>(shape).m_p);
        // Comparing squares avoids a root, and touching counts: radii of 0.25 and 0.5 m reach 0.75
        // m, so centres up to 0.5625 m² apart overlap.
        const float reach = shape.m_radius + circle.m_radius;
        return b2DistanceSquared(centre, at.p) <= reach * reach;
    }
    for (int32 child = 0; child < shape.GetChildCount(); ++child)
        if (b2TestOverlap(&shape, child, &circle, 0, transform, at)) return true;
    return false;
}

// Sorts the two corners on each axis, since a ray may run towards negative x or y and Box2D
// expects lower bounds below upper ones.
b2AABB BoxAround(b2Vec2 a, b2Vec2 b) {
    b2AABB box;
    box.lowerBound = b2Min(a, b);
    box.upperBound = b2Max(a, b);
    return box;
}

std::string Describe(Vec3 v) {
    std::string text = "(";
    for (float component : {v.x, v.y, v.z}) {
        if (text.size() > 1) text += ", ";
        text += std::to_string(component);
    }
    return text + ")";
}

} // namespace

// The relay is built first and receives this object before `_world` exists, so its constructor
// must not touch the world. Gravity is given in metres here, which gravity() reports as -981 units
// per second squared.
PhysicsWorld::PhysicsWorld()
    : _relay(std::make_unique<ContactRelay>(*this)), _world(std::make_unique<b2World>(b2Vec2{0, -9.81f})) {
    _collidesWith.fill(Layers::kEverything);
    _world->SetContactListener(_relay.get());
    _world->SetContactFilter(_relay.get());
}

// Defined here because the header only forward-declares ContactRelay and b2World, and unique_ptr
// needs the complete types to delete them.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const {
    return PhysicsUnits::ToUnits(_world->GetGravity(), 0);
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    _world->SetGravity(PhysicsUnits::ToBox2D(gravity));
}

void PhysicsWorld::Advance(float deltaTime) {
    if (!_autoSimulation || !(deltaTime > 0)) return;
    // The cap covers the new frame time plus what was left over. A two-second stall leaves 0.333 s
    // owed, which runs 16 steps and keeps about 0.013 s for the next frame.
    _owed = std::min(_owed + deltaTime, static_cast<double>(kMaximumDeltaTime));
    // With the tolerance, a debt that rounding left just under 0.02 still runs its step. The
    // remainder can then fall slightly below zero, which drawingAlpha clamps.
    while (_owed >= kFixedTimeStep - kStepTolerance) {
        _owed -= kFixedTimeStep;
        Simulate(static_cast<float>(kFixedTimeStep));
    }
}

void PhysicsWorld::Simulate(float seconds) {
    // Written as a negated comparison so that NaN is refused too. Zero is accepted: Box2D then
    // updates contacts without moving anything, and the step is still counted.
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        Log::Error("PhysicsWorld::Simulate needs a step of 0 seconds or more, not " +
                   std::to_string(seconds));
        return;
    }
    // Pulling comes before remembering, so that the remembered start already includes nodes moved
    // since the last step.
    SyncTransforms();
    for (b2Body* b = _world->GetBodyList(); b; b = b->GetNext()) PhysicsBody::Of(*b).RememberStepStart();
    _world->Step(seconds, kVelocityIterations, kPositionIterations);
    ++_stepCount;
    PushToNodes();
    // Contacts go out last: the world is no longer locked, so handlers may add or destroy bodies,
    // and the nodes already hold this step's result.
    _relay->Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    for (b2Body* b = _world->GetBodyList(); b; b = b->GetNext()) PhysicsBody::Of(*b).PullFromNode();
}

// With 0.005 s owed the result is 0.25, a quarter of the way from the previous step's result to
// the latest one.
float PhysicsWorld::drawingAlpha() const {
    // Without automatic steps nothing says how far the next step is, so bodies are drawn as they are.
    return _autoSimulation ? static_cast<float>(std::clamp(_owed / kFixedTimeStep, 0.0, 1.0)) : 1.0f;
}

void PhysicsWorld::PlaceBodiesForDrawing() {
    const float alpha = drawingAlpha();
    for (b2Body* b = _world->GetBodyList(); b; b = b->GetNext()) PhysicsBody::Of(*b).PlaceForDrawing(alpha);
}

// All nodes are restored before the first resync, so no body resyncs while another body's node
// still stands at its drawn place.
void PhysicsWorld::RestoreBodiesAfterDrawing() {
    for (b2Body* b = _world->GetBodyList(); b; b = b->GetNext()) PhysicsBody::Of(*b).RestoreAfterDrawing();
    for (b2Body* b = _world->GetBodyList(); b; b = b->GetNext()) PhysicsBody::Of(*b).ResyncAfterDrawing();
}

void PhysicsWorld::PushToNodes() {
    for (b2Body* b = _world->GetBodyList(); b; b = b->GetNext()) PhysicsBody::Of(*b).PushToNode();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                LayerMask mask) const {
    const Vec3 unit = direction.Normalized();
    if (unit == Vec3{}) {
        Log::Error("PhysicsWorld::Raycast needs a direction, not " + Describe(direction));
        return std::nullopt;
    }
    // Turns the default infinite distance into a finite one. A NaN distance passes through the
    // minimum and is refused by the next test.
    const float length = std::min(maxDistance, kMaxRayLength);
    if (!(length > 0)) return std::nullopt;
    // RaycastAcrossPlane divides by the z part, so directions with almost none must go to the 2D
    // cast instead.
    if (std::abs(unit.z) < kFlat) return RaycastInPlane(origin, unit, length, mask);
    return RaycastAcrossPlane(origin, unit, length, mask);
}

// Intersects the ray with the plane of each candidate's node and keeps the best hit. The broad
// phase reports candidates in no depth order, so the callback returns true throughout to see them
// all.
std::optional<RaycastHit> PhysicsWorld::RaycastAcrossPlane(Vec3 origin, Vec3 direction, float length,
                                                           LayerMask mask) const {
    std::optional<RaycastHit> best;
    float bestOffCentre = 0;
    auto consider = [&](b2Fixture& fixture) {
        Collider& collider = ColliderOf(fixture);
        Node& node = collider.node();
        if (!Layers::Contains(mask, node.layer())) return true;
        // The direction has length 1, so this is a distance along the ray: from z = -10 to a node
        // at z = 2 it is 12 for a z part of 1, and 24 for a slanted ray with 0.5.
        const float distance = (node.position().z - origin.z) / direction.z;
        if (distance < 0 || distance > length) return true;
        const Vec3 point = origin + direction * distance;
        const b2Vec2 at = PhysicsUnits::ToBox2D(point);
        // The broad phase compares boxes only, so the point still has to be tested against the
        // real shape.
        if (!fixture.TestPoint(at)) return true;
        b2AABB box;
        fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), 0);
        const float offCentre = b2DistanceSquared(box.GetCenter(), at);
        // Nodes with equal z give exactly equal distances, as the same sum is done for each, so
        // comparing floats for equality works as the tie test.
        const bool nearer =
            !best || distance < best->distance || (distance == best->distance && offCentre < bestOffCentre);
        if (!nearer) return true;
        best = RaycastHit{&collider, &node, point, {0, 0, direction.z > 0 ? -1.0f : 1.0f}, distance};
        bestOffCentre = offCentre;
        return true;
    };
    FixtureQuery query(consider);
    _world->QueryAABB(
        &query, BoxAround(PhysicsUnits::ToBox2D(origin), PhysicsUnits::ToBox2D(origin + direction * length)));
    return best;
}

// Node z plays no part here: colliders at any depth can be hit, and the hit point takes the
// origin's z.
std::optional<RaycastHit> PhysicsWorld::RaycastInPlane(Vec3 origin, Vec3 direction, float length,
                                                       LayerMask mask) const {
    std::optional<RaycastHit> best;
    auto consider = [&](b2Fixture& fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
        Collider& collider = ColliderOf(fixture);
        if (!Layers::Contains(mask, collider.node().layer())) return -1.0f; // look past it
        // No comparison with the earlier hit is needed. Returning the fraction cuts the ray there,
        // so a later report can only be as near or nearer. A fraction of 0.25 on a 400 unit ray
        // gives a distance of 100.
        best = RaycastHit{&collider,
                          &collider.node(),
                          PhysicsUnits::ToUnits(point, origin.z),
                          {normal.x, normal.y, 0},
                          fraction * length};
        return fraction; // nothing beyond this hit matters any more
    };
    RayQuery query(consider);
    _world->RayCast(&query, PhysicsUnits::ToBox2D(origin),
                    PhysicsUnits::ToBox2D(origin + direction * length));
    return best;
}

size_t PhysicsWorld::OverlapCircle(Vec3 centre, float radius, std::vector<Collider*>& results,
                                   LayerMask mask) const {
    results.clear();
    if (!(radius >= 0)) {
        Log::Error("PhysicsWorld::OverlapCircle needs a radius of 0 or more, not " + std::to_string(radius));
        return 0;
    }
    b2CircleShape circle;
    circle.m_radius = PhysicsUnits::ToMetres(radius);
    const b2Transform at(PhysicsUnits::ToBox2D(centre), b2Rot(0));
    auto consider = [&](b2Fixture& fixture) {
        // Shape first: most candidates of the broad phase fail it, and it reads nothing but Box2D's data.
        if (!Overlaps(fixture, circle, at)) return true;
        Collider& collider = ColliderOf(fixture);
        // A collider with several fixtures comes up once for each, hence the search before adding.
        if (Layers::Contains(mask, collider.node().layer()) &&
            std::find(results.begin(), results.end(), &collider) == results.end())
            results.push_back(&collider);
        return true;
    };
    FixtureQuery query(consider);
    b2AABB box;
    circle.ComputeAABB(&box, at, 0);
    _world->QueryAABB(&query, box);
    return results.size();
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(Vec3 centre, float radius, LayerMask mask) const {
    std::vector<Collider*> results;
    OverlapCircle(centre, radius, results, mask);
    return results;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                                    float /*maxDistance*/, LayerMask mask) const {
    const Vec3 unit = direction.Normalized();
    // The parts are compared after normalising, so the limit is on the angle to the z axis and not
    // on the length of the vector passed in.
    if (unit == Vec3{} || std::abs(unit.x) > kFlat || std::abs(unit.y) > kFlat) {
        Log::Error("PhysicsWorld::SphereCastAll sweeps along z only (the board is a plane), not along " +
                   Describe(direction));
        return {};
    }
    std::vector<RaycastHit> hits;
    for (Collider* collider : OverlapCircle(origin, radius, mask))
        hits.push_back({collider, &collider->node(), origin, -unit, 0});
    return hits;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The check must come before the arrays are indexed below, since a layer outside their range
    // would read past the end.
    if (!Layers::MaskOf(layerA) || !Layers::MaskOf(layerB)) {
        Log::Error("PhysicsWorld::IgnoreLayerCollision: layers are 0 to 31, not " + std::to_string(layerA) +
                   " and " + std::to_string(layerB));
        return;
    }
    // Both entries are written to keep the table symmetric: ignoring layers 3 and 5 removes 5 from
    // entry 3 and 3 from entry 5. LayersCollide can then read one side only.
    auto set = [ignore](LayerMask& mask, int layer) {
        mask = ignore ? mask & ~Layers::MaskOf(layer) : mask | Layers::MaskOf(layer);
    };
    set(_collidesWith[layerA], layerB);
    set(_collidesWith[layerB], layerA);
    // Touches under way are checked again against the new rule.
    for (b2Body* b = _world->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // Layers outside the range have no entry in the table, so they count as colliding.
    if (!Layers::MaskOf(layerA) || !Layers::MaskOf(layerB)) return true;
    return Layers::Contains(_collidesWith[layerA], layerB);
}

} // namespace engine
