/*
 * Polls the orientation every frame and reapplies the layout when the reading changes. Each change
 * restarts a countdown that keeps the row's layout group enabled briefly.
 */
#include "app/FixAspectRatio.h"

#include "platform/Node.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ScreenSize.h"

using engine::DeviceOrientation;

bool FixAspectRatio::isLandscape() const {
    const engine::Vec2 screen = engine::ScreenSizeOf(app());
    return screen.x > screen.y;
}

DeviceOrientation FixAspectRatio::ReadOrientation() const {
    return engine::ReadDeviceOrientation(app());
}

void FixAspectRatio::Update() {
    const DeviceOrientation reading = ReadOrientation();
    // Compares raw readings. If prevO held the replaced value, a device lying face up would look
    // changed on every frame.
    if (reading != prevO || !initialised) ApplyOrientation(reading);
    CountDownLayout();
}

void FixAspectRatio::ApplyOrientation(DeviceOrientation reading) {
    initialised = true;
    prevO = reading;
    orientation = reading;
    const engine::Vec2 screen = engine::ScreenSizeOf(app());
    // These readings don't say how the screen is turned, so its shape decides: 1080 x 1920 gives
    // Portrait.
    if (orientation == DeviceOrientation::Unknown || orientation == DeviceOrientation::FaceUp ||
        orientation == DeviceOrientation::FaceDown)
        orientation = screen.x < screen.y ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
    const bool landscape = isLandscape();
    const int sidePadding = landscape ? -100 : -50;
    if (scaler) scaler->referenceResolution = landscape ? engine::Vec2{1920, 1080} : engine::Vec2{1080, 1920};
    if (layoutGroup) {
        layoutGroup->padding = {sidePadding, sidePadding, 0, 0};
        layoutGroup->SetEnabled(true);
    }
    recalculateLayout = LAYOUT_FRAMES;
    onOrientationChanged.Invoke();
}

void FixAspectRatio::CountDownLayout() {
    // The count waits while the row is inactive. Otherwise 3 becomes 2 in the frame of the change,
    // and the group goes off two updates later.
    if (recalculateLayout < 1 || !layoutGroup || !layoutGroup->node().activeInHierarchy()) return;
    --recalculateLayout;
    if (recalculateLayout <= 0) layoutGroup->SetEnabled(false);
}
