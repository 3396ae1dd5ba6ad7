#pragma once

#include "platform/Component.h"

// Sends a run that did not begin in the loading scene there first; otherwise sets the frame
// rate and keeps the screen awake.
class MainGameController : public engine::Component {
public:
    void CheckForDebugKeys() {}

protected:
    void Awake() override;
    void Update() override {}
};
