#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class Clock;
}

// Glides the camera between the bottom and the top of the shooting board in one second of game time.
class CameraBubbleShooter : public engine::Component {
public:
    static constexpr engine::Vec3 bottomPos{-180, -1080, 850};
    static constexpr engine::Vec3 topPos{-180, -430, 850};
    static constexpr float GLIDE_SECONDS = 1.0f;

    explicit CameraBubbleShooter(const engine::Clock& clock) : _clock(clock) {}

    // The end of the board the camera was last sent to: true for the top.
    bool scrollTop = false;

    void ScrollTo(bool top);
    bool scrolling() const { return _scrolling; }

protected:
    void Update() override;

private:
    const engine::Clock& _clock;
    engine::Vec3 _source{};
    engine::Vec3 _target{};
    bool _scrolling = false;
    // Seconds; counted in double so that a second of frames adds up to a whole second.
    double _timer = 0;
};
