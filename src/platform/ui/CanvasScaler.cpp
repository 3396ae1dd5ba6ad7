#include "platform/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactor(float screenWidth, float screenHeight) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return 1;
    // Blending the logarithms keeps a weight of 0.5 fair: twice as wide and half as tall gives 1.
    const float logWidth = std::log2(screenWidth / referenceResolution.x);
    const float logHeight = std::log2(screenHeight / referenceResolution.y);
    const float match = Clamp01(matchWidthOrHeight);
    return std::exp2(Lerp(logWidth, logHeight, match));
}

} // namespace engine
