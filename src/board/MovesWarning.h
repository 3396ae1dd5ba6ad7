#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace engine {
class Clock;
}

class BubbleShooterLogic;

// On the moves label: with few moves left it turns to the warning colour and pulses.
class MovesWarning : public engine::Component {
public:
    static constexpr int WARN_AT = 5;
    static constexpr float PULSE_SECONDS = 0.9f;
    static constexpr float PULSE_GROWTH = 0.14f;

    // Authored
    engine::Ref<BubbleShooterLogic> board;
    engine::Color normalColour{1.0f, 0.84f, 0.30f, 1};
    engine::Color warningColour{1.0f, 0.35f, 0.30f, 1};

    explicit MovesWarning(const engine::Clock& clock) : _clock(clock) {}

    bool warning() const { return _warning; }

protected:
    void Update() override;

private:
    const engine::Clock& _clock;
    bool _warning = false;
};
