#pragma once

// What the benchmarks compare the engine with: a bare Box2D world holding copies of its bodies.
#include "platform/Application.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>
#include <chrono>
#include <memory>
#include <vector>

namespace benchsupport {

inline int AwakeBodies(const b2World& world) {
    int awake = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        awake += b->GetType() == b2_dynamicBody && b->IsAwake();
    return awake;
}

// A world of its own with copies of the engine's bodies: same places, shapes, masses and settings, and
// the same pairs kept apart (the copies keep the engine's fixture data, so the engine's filter, which
// reads its layers from it, decides for them as it does for the originals; no contact events are sent).
// The engine's bodies go where their nodes are only when it next steps, so it puts them there first.
inline std::unique_ptr<b2World> BareCopy(engine::PhysicsWorld& physics) {
    physics.SyncTransforms();
    const b2World& source = physics.box2d();
    auto bare = std::make_unique<b2World>(source.GetGravity());
    bare->SetContactFilter(source.GetContactManager().m_contactFilter);
    bare->SetAllowSleeping(source.GetAllowSleeping());
    bare->SetWarmStarting(source.GetWarmStarting());
    bare->SetContinuousPhysics(source.GetContinuousPhysics());
    bare->SetSubStepping(source.GetSubStepping());
    // Box2D puts a new body first in its list; creating the copies last to first keeps the order.
    std::vector<const b2Body*> bodies;
    for (const b2Body* b = source.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        const b2Body* b = *it;
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.allowSleep = b->IsSleepingAllowed();
        def.awake = b->IsAwake();
        def.fixedRotation = b->IsFixedRotation();
        def.enabled = b->IsEnabled();
        def.bullet = b->IsBullet();
        def.gravityScale = b->GetGravityScale();
        b2Body* copy = bare->CreateBody(&def);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fixture;
            fixture.shape = f->GetShape();
            fixture.density = f->GetDensity();
            fixture.friction = f->GetFriction();
            fixture.restitution = f->GetRestitution();
            fixture.isSensor = f->IsSensor();
            fixture.filter = f->GetFilterData();
            fixture.userData = const_cast<b2Fixture*>(f)->GetUserData();
            copy->CreateFixture(&fixture);
        }
        if (def.type == b2_dynamicBody) {
            b2MassData mass;
            b->GetMassData(&mass);
            copy->SetMassData(&mass);
        }
    }
    return bare;
}

inline void StepBare(b2World& world) {
    world.Step(engine::PhysicsWorld::kFixedTimeStep, engine::PhysicsWorld::kVelocityIterations,
               engine::PhysicsWorld::kPositionIterations);
}

inline double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

inline void KeepAwake(b2World& world) {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetSleepingAllowed(false);
}

struct LockstepTimes {
    double frame = 0;
    double bare = 0;
};

// One engine frame, then as many bare steps as the frame's physics took: the bare world, copied
// before either was stepped, goes through the same steps and so holds the same contacts.
// `afterFrame` runs between the two and `afterBare` after the steps, untimed (where a benchmark
// counts each one's allocations apart).
template <typename AfterFrame, typename AfterBare>
LockstepTimes FrameInLockstep(engine::Application& app, b2World& bare, AfterFrame afterFrame,
                              AfterBare afterBare) {
    const int64_t before = app.physics().stepCount();
    auto start = std::chrono::steady_clock::now();
    app.RunFrame();
    LockstepTimes times;
    times.frame = Seconds(start);
    afterFrame();
    const int64_t steps = app.physics().stepCount() - before;
    start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < steps; ++i) StepBare(bare);
    times.bare = Seconds(start);
    afterBare();
    return times;
}

inline LockstepTimes FrameInLockstep(engine::Application& app, b2World& bare) {
    return FrameInLockstep(
        app, bare, [] {}, [] {});
}

// Runs both for `seconds` of game time, or until every engine piece sleeps when `untilAsleep`.
inline void SettleInLockstep(engine::Application& app, b2World& bare, double seconds, bool untilAsleep) {
    const double end = app.clock().time() + seconds;
    while (app.clock().time() < end) {
        FrameInLockstep(app, bare);
        if (untilAsleep && AwakeBodies(app.physics().box2d()) == 0) return;
    }
}

} // namespace benchsupport
