#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/DeviceOrientation.h"
#include "util/EventList.h"

#include <cstdint>

namespace engine {
class CanvasScaler;
class HorizontalLayoutGroup;
} // namespace engine

// Follows the device orientation: on a change (and on the first frame) it switches the interface's
// reference resolution between landscape and portrait, sets the side padding of a row, lets the row
// lay itself out for a few frames and then switches it off, and raises onOrientationChanged.
class FixAspectRatio : public engine::Component {
public:
    static constexpr int32_t LAYOUT_FRAMES = 3;

    // Authored
    engine::Ref<engine::CanvasScaler> scaler;
    EventList<> onOrientationChanged;
    // Authored, may be empty
    engine::Ref<engine::HorizontalLayoutGroup> layoutGroup;

    bool isLandscape() const;
    // The layout applied last, and the reading it came from.
    engine::DeviceOrientation appliedOrientation() const { return orientation; }
    engine::DeviceOrientation lastReading() const { return prevO; }

protected:
    void Update() override;
    // The device's reading; on a desktop, the window's shape.
    virtual engine::DeviceOrientation ReadOrientation() const;

private:
    void ApplyOrientation(engine::DeviceOrientation reading);
    void CountDownLayout();

    // The last reading, with the readings that say nothing about the screen replaced.
    engine::DeviceOrientation orientation = engine::DeviceOrientation::Unknown;
    // The last reading as read.
    engine::DeviceOrientation prevO = engine::DeviceOrientation::Unknown;
    bool initialised = false;
    int32_t recalculateLayout = 0;
};
