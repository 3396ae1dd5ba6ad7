#pragma once

#include "platform/Math.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class b2World;

namespace engine {

class Collider;
class ContactRelay;

// The rigid-body simulation of the board. The board is a vertical plane, so the world is 2D in
// x and y; everything here is in board units (Box2D's metres stay inside, see PhysicsUnits).
// Fixed steps of 0.02 s run in the frame's physics phase as the scaled frame time owes them.
class PhysicsWorld {
public:
    static constexpr double kFixedTimeStep = 0.02;
    // A frame that owes more than this (a stall, a large time scale) drops the rest.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    // Rays are cut at this length so that their search box stays finite.
    static constexpr float kMaxRayLength = 1e6f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Board units per second squared; the default is 9.81 m/s² downwards.
    Vec3 gravity() const;
    void SetGravity(Vec3 gravity);

    // When off, the frame's physics phase steps nothing and only Simulate moves the world.
    bool autoSimulation() const { return _autoSimulation; }
    void SetAutoSimulation(bool on) { _autoSimulation = on; }
    // The frame's physics phase: the fixed steps owed to `deltaTime` of scaled game time.
    void Advance(float deltaTime);
    // One step of `seconds`, now: nodes that moved are pulled in, the world steps, awake bodies
    // move their nodes, then the contacts found are reported.
    void Simulate(float seconds);
    // Moves every body whose node moved since the last step. Steps do this themselves; queries
    // see the bodies as the last step or this call left them.
    void SyncTransforms();
    int64_t stepCount() const { return _stepCount; }
    // Frames come at their own rate and steps at 50 a second, so a frame falls between two steps.
    // For the drawing only, each moving body's node goes to where its body is at that instant
    // (between the last two steps) and afterwards back to the last step's result, which is what
    // the game reads.
    void PlaceBodiesForDrawing();
    // How far the frame stands between the last step and the next (0..1), where moving bodies are drawn.
    float drawingAlpha() const;
    void RestoreBodiesAfterDrawing();

    // The nearest collider on a layer of `mask` along the ray, up to `maxDistance`. A collider
    // lies flat in the plane z = its node's z: a ray along z (from an orthographic camera) hits
    // the nearest collider under its (x, y) point whose node z lies within the ray's reach; of
    // colliders at the same depth the one whose centre is nearest the point wins. A ray within
    // the plane (no z part) is a 2D ray cast. Triggers count.
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                      LayerMask mask = Layers::kDefaultRaycastLayers) const;
    // Every collider on a layer of `mask` that the circle overlaps (through the broad phase).
    // Each collider appears once. Fills `results` (cleared first) and returns its size.
    size_t OverlapCircle(Vec3 centre, float radius, std::vector<Collider*>& results,
                         LayerMask mask = Layers::kDefaultRaycastLayers) const;
    std::vector<Collider*> OverlapCircle(Vec3 centre, float radius,
                                         LayerMask mask = Layers::kDefaultRaycastLayers) const;
    // A sphere swept along z from `origin`. The board is a plane, so such a sweep meets exactly
    // the colliders its circle overlaps at the start, whatever its length; each is reported at
    // distance 0 with the origin as its point. A direction with a part in the plane is refused.
    std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                          float maxDistance = kInfinity,
                                          LayerMask mask = Layers::kDefaultRaycastLayers) const;

    // Whether colliders on these two layers touch at all (all pairs do at first).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool LayersCollide(int layerA, int layerB) const;

    b2World& box2d() { return *_world; }
    const b2World& box2d() const { return *_world; }

private:
    std::optional<RaycastHit> RaycastAcrossPlane(Vec3 origin, Vec3 direction, float length,
                                                 LayerMask mask) const;
    std::optional<RaycastHit> RaycastInPlane(Vec3 origin, Vec3 direction, float length, LayerMask mask) const;
    void PushToNodes();

    // Before the world, which reports to it until the end.
    std::unique_ptr<ContactRelay> _relay;
    std::unique_ptr<b2World> _world;
    std::array<LayerMask, Layers::kCount> _collidesWith;
    double _owed = 0;
    bool _autoSimulation = true;
    int64_t _stepCount = 0;
};

} // namespace engine
