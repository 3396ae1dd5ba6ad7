#pragma once

#include "platform/Component.h"

#include <cstdint>

// Enlarges the main camera's view once, at creation, on screens narrower than the authored aspect
// ratio, so that the authored width still fits.
class FixCameraAspectRatio : public engine::Component {
public:
    // Authored: the desired aspect ratio, width by height.
    int32_t width = 9;
    int32_t height = 16;

protected:
    void Awake() override;

private:
    float _desiredAspectRatio = 0;
};
