#pragma once

#include "platform/Component.h"

namespace engine {
class Clock;
}

// Sends a run that did not begin in the loading scene there first; otherwise sets the frame
// rate and keeps the screen awake.
class MainGameController : public engine::Component {
public:
    explicit MainGameController(engine::Clock& clock) : _clock(clock) {}

    void CheckForDebugKeys() {}

protected:
    void Awake() override;
    void Update() override {}

private:
    engine::Clock& _clock;
};
