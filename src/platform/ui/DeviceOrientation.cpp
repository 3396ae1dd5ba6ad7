/*
 * Judges orientation from the screen's width and height alone, so the only results are Portrait,
 * LandscapeLeft and, for equal sides, Unknown.
 */
#include "platform/ui/DeviceOrientation.h"

#include "platform/ui/ScreenSize.h"

namespace engine {

DeviceOrientation OrientationOfShape(float width, float height) {
    if (width > height) return DeviceOrientation::LandscapeLeft;
    if (width < height) return DeviceOrientation::Portrait;
    return DeviceOrientation::Unknown;
}

DeviceOrientation ReadDeviceOrientation(Application& app) {
    const Vec2 size = ScreenSizeOf(app);
    return OrientationOfShape(size.x, size.y);
}

} // namespace engine
