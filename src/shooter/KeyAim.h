#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Clock;
}

class Shooter;

// The aim-and-shoot mode by keys: the aim turns while Left or Right is held, the line shows where a
// shot would go, and the shot key fires along it. The aim starts straight up and keeps its angle from
// one shot to the next. The game around the board says which key does what.
class KeyAim : public engine::Component {
public:
    // Degrees a second, and how far the aim may lean from straight up either way.
    static constexpr float TURN_SPEED = 60.0f;
    static constexpr float MAX_LEAN = 75.0f;
    // How far out along the aim the point aimed at lies, in screen pixels.
    static constexpr float REACH = 400.0f;

    explicit KeyAim(const engine::Clock& clock) : _clock(clock) {}

    // Authored
    engine::Ref<Shooter> shooter;

    // `way`: -1 turns to the left, +1 to the right, for one frame's worth of turning.
    void Turn(int way);
    void Shoot();
    // Degrees from straight up, to the right positive.
    float lean() const { return _lean; }
    bool aiming() const { return _aiming; }

protected:
    void Update() override;

private:
    void ShowLine();

    const engine::Clock& _clock;
    float _lean = 0;
    bool _aiming = false;
    bool _wasFlying = false;
};
