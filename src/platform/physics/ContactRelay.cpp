/*
 * Filters contacts by layer and turns Box2D's contact callbacks into calls on the components of
 * both nodes. BeginContact and EndContact only queue events, and Dispatch delivers them later,
 * when listeners may change the world. For colliders with several parts, a count per pair merges
 * the contacts, so that the first begin and the last end are the ones queued. The events hold
 * their colliders by Ref, since a collider may be gone by the time its event is told.
 */
#include "platform/physics/ContactRelay.h"

#include "platform/Node.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <box2d/box2d.h>

namespace engine {
namespace {

Collider& ColliderOf(b2Fixture* fixture) {
    return *reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

} // namespace

bool ContactRelay::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return _world.LayersCollide(ColliderOf(fixtureA).node().layer(), ColliderOf(fixtureB).node().layer());
}

bool ContactRelay::Counted(const Collider& a, const Collider& b) {
    // Two single-child fixtures meet in one Box2D contact at most; only more can touch twice.
    return a.hasSeveralParts() || b.hasSeveralParts();
}

void ContactRelay::BeginContact(b2Contact* contact) {
    Collider& a = ColliderOf(contact->GetFixtureA());
    Collider& b = ColliderOf(contact->GetFixtureB());
    if (Counted(a, b)) {
        // The pair is ordered by address, so (a, b) and (b, a) find the same entry.
        const Pair pair = PairOf(&a, &b);
        const auto it = Touching(pair);
        // A ball that rolls onto a second chain edge raises the count from 1 to 2 and queues
        // nothing.
        if (it != _touching.end() && ++it->second > 1) return;
        if (it == _touching.end()) _touching.push_back({pair, 1});
    }
    Event event{a, b, true, contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor(), {}, {}};
    // Sensor contacts have no manifold points, so their point and normal stay at zero.
    if (contact->GetManifold()->pointCount > 0) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        event.point = PhysicsUnits::ToUnits(manifold.points[0], 0);
        event.normal = {manifold.normal.x, manifold.normal.y, 0};
    }
    _events.push_back(std::move(event));
}

void ContactRelay::EndContact(b2Contact* contact) {
    Collider& a = ColliderOf(contact->GetFixtureA());
    Collider& b = ColliderOf(contact->GetFixtureB());
    // Begin and end agree on whether a pair is counted, as a collider's part flag changes only
    // after its old fixtures are destroyed.
    if (Counted(a, b)) {
        const auto it = Touching(PairOf(&a, &b));
        // With two edges touched, the first end lowers the count to 1 and returns; the second
        // reaches 0 and queues the exit. The entry is then overwritten by the last one, as the
        // order of the list does not matter.
        if (it == _touching.end() || --it->second > 0) return;
        *it = _touching.back();
        _touching.pop_back();
    }
    _events.push_back(
        {a, b, false, contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor(), {}, {}});
}

std::vector<std::pair<ContactRelay::Pair, int>>::iterator ContactRelay::Touching(const Pair& pair) {
    return std::find_if(_touching.begin(), _touching.end(), [&](const auto& t) { return t.first == pair; });
}

void ContactRelay::Dispatch() {
    // Listeners may remove colliders, which ends more touches; those are reported in this pass too.
    while (!_events.empty()) {
        // Touches that listeners cause land in the now empty _events, so the list being walked
        // does not change.
        _delivering.swap(_events);
        for (const Event& e : _delivering) {
            Collider* a = e.a.get();
            Collider* b = e.b.get();
            if (!a || !b) continue; // a removed collider has nobody left to tell
            Deliver(e, *a, *b, e.normal);
            // The stored normal points from a to b, so b's listeners get it reversed.
            Deliver(e, *b, *a, -e.normal);
        }
        _delivering.clear();
    }
}

void ContactRelay::Deliver(const Event& event, Collider& own, Collider& other, Vec3 normal) {
    const Node& node = own.node();
    // By index: a listener may add components while it is told.
    for (size_t i = 0; i < node.components().size(); ++i) {
        Component& component = *node.components()[i];
        auto* listener = dynamic_cast<ContactListener*>(&component);
        // Checked for each component in turn, since an earlier listener may have disabled or
        // destroyed this one.
        if (!listener || !component.isActiveAndEnabled() || component.IsDestroyed()) continue;
        if (event.trigger) {
            if (event.begin)
                listener->OnTriggerEnter(own, other);
            else
                listener->OnTriggerExit(own, other);
        } else {
            const Collision collision{own, other, event.point, normal};
            if (event.begin)
                listener->OnCollisionEnter(collision);
            else
                listener->OnCollisionExit(collision);
        }
    }
}

} // namespace engine
