#pragma once

namespace engine {

class Application;

enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

// A desktop has no orientation sensor; the window's shape stands in for it. A square window has no
// orientation.
DeviceOrientation OrientationOfShape(float width, float height);
DeviceOrientation ReadDeviceOrientation(Application& app);

} // namespace engine
