#pragma once

#include "platform/Component.h"

// Chooses once, at creation, how the interface scales with the screen's shape: screens wider than
// 0.6 fit the height, narrower ones blend width and height equally.
class CanvasScalerExtension : public engine::Component {
protected:
    void Awake() override;
};
