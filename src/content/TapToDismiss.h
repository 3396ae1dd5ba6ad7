#pragma once

#include "platform/Component.h"
#include "platform/ui/PointerHandler.h"

// Hides its node when the player taps it: the start dialog goes with the first tap anywhere.
class TapToDismiss : public engine::Component, public engine::PointerHandler {
public:
    void OnPointerClick(const engine::PointerEventData& /*eventData*/) override { node().SetActive(false); }
};
