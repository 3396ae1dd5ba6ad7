#pragma once

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/physics/Collider.h"

#include <box2d/b2_world_callbacks.h>
#include <utility>
#include <vector>

namespace engine {

class PhysicsWorld;

// Between Box2D and the components: decides which layers collide, and collects the touches that
// begin and end during a step so they can be reported once the step is over (Box2D forbids
// changes to the world inside its callbacks).
class ContactRelay final : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactRelay(const PhysicsWorld& world) : _world(world) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Tells the listeners on both nodes about the touches collected so far.
    void Dispatch();

private:
    struct Event {
        Ref<Collider> a;
        Ref<Collider> b;
        bool begin;
        bool trigger;
        Vec3 point;
        Vec3 normal; // from a towards b
    };
    using Pair = std::pair<const Collider*, const Collider*>;

    static Pair PairOf(const Collider* a, const Collider* b) { return a < b ? Pair{a, b} : Pair{b, a}; }
    static bool Counted(const Collider& a, const Collider& b);
    static void Deliver(const Event& event, Collider& own, Collider& other, Vec3 normal);

    const PhysicsWorld& _world;
    // Touching Box2D contacts per pair of colliders, for pairs where one has several parts (a chain
    // touches with several edges at once); other pairs meet in one contact at most. A few dozen
    // pieces touch a wall at a time, so a list that keeps its storage serves better than a map
    // that allocates for every new touch.
    std::vector<std::pair<Pair, int>> _touching;

    std::vector<std::pair<Pair, int>>::iterator Touching(const Pair& pair);
    std::vector<Event> _events;
    // The batch being told; kept to reuse its storage.
    std::vector<Event> _delivering;
};

} // namespace engine
