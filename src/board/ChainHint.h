#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <vector>

class Bubble;
class BubbleShooterLogic;

// Helps a player who is stuck: after a while without a touch during play, a good chain on the board
// pulses until the next touch. Never while a move resolves, a dialog or a screen is up, or the game
// is paused.
class ChainHint : public engine::Component {
public:
    static constexpr float IDLE_SECONDS = 6.0f;
    // One pulse: lit for the first half, plain for the second.
    static constexpr float PULSE_SECONDS = 0.8f;

    // Authored
    engine::Ref<BubbleShooterLogic> board;

    const std::vector<engine::Ref<Bubble>>& shown() const { return _pieces; }

protected:
    void Update() override;

private:
    bool BoardWaitsForAMove() const;
    void Pulse(float dt);
    void Stop();

    std::vector<engine::Ref<Bubble>> _pieces;
    float _idle = 0;
    float _phase = 0;
    bool _lit = false;
};
