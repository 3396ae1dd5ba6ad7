#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

// Scales a canvas with the screen: the canvas is laid out at the reference resolution and scaled
// to fit the screen's width (match 0), its height (match 1) or a blend of the two in between.
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFactor(float screenWidth, float screenHeight) const;
};

} // namespace engine
