#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/BodyType.h"
#include "platform/physics/ForceMode.h"

#include <memory>

namespace engine {

class Collider;
class PhysicsBody;

// Puts its node under the physics simulation. The body is made when the component wakes, at the
// node's position and rotation, takes the colliders of its node, follows the node when something
// else moves it and is destroyed with the component; while the node is inactive the body is off.
// Values are in board units, seconds and degrees (counter-clockwise, like the node's rotation).
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    BodyType bodyType() const { return _bodyType; }
    void SetBodyType(BodyType type);
    // Kilograms; spread over the colliders by area. The default is 1.
    float mass() const;
    void SetMass(float kg);
    // Instead of a fixed mass: kilograms per square board unit of collider area.
    void SetDensity(float kgPerSquareUnit);
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    float linearDamping() const { return _linearDamping; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return _angularDamping; }
    void SetAngularDamping(float damping);
    bool fixedRotation() const { return _fixedRotation; }
    void SetFixedRotation(bool fixed);
    bool sleepingAllowed() const { return _sleepingAllowed; }
    void SetSleepingAllowed(bool allowed);
    // Touches found along the whole path of each step, moving bodies included, so a fast body
    // meets a moving one where it first reaches it rather than inside it (Box2D's bullet).
    bool continuousCollision() const { return _continuousCollision; }
    void SetContinuousCollision(bool on);

    // Where the body is (z is the node's); the node follows after each step.
    Vec3 position() const;
    // Where the frame draws it: between its last two steps, by the time owed to the next one.
    Vec3 drawnPosition() const;
    float rotation() const;
    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    // Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // A push away from `centre` of `force` × (1 − distance / radius) for a body whose centre of
    // mass lies within `radius` of it (x and y; the board is a plane), nothing beyond; a radius of
    // 0 pushes with the full force at any distance. `upwardsModifier` moves the apparent centre
    // that far down for the direction only, which lifts what it pushes.
    void AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // A body without a simulation (not yet woken, or inactive) counts as sleeping.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();
    // Places the body and its node at once, keeping the velocity.
    void MovePosition(Vec3 position);
    void MoveRotation(float degrees);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider;

    PhysicsBody& EnsureBody();
    // Hands the colliders back (as static shapes while their node lives) and destroys the body.
    void Release();
    void ApplySettings();
    bool ReportBadValue(const char* what, float value) const;

    BodyType _bodyType = BodyType::Dynamic;
    float _mass = 1;
    float _density = 0;
    float _gravityScale = 1;
    float _linearDamping = 0;
    float _angularDamping = 0.05f;
    bool _fixedRotation = false;
    bool _sleepingAllowed = true;
    bool _continuousCollision = false;
    Vec3 _velocity{};
    float _angularVelocity = 0;
    std::unique_ptr<PhysicsBody> _body;
};

} // namespace engine
