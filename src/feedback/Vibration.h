#pragma once

#include "platform/Ref.h"
#include "platform/vibration/Vibrator.h"

#include <cstdint>
#include <vector>

namespace tessel {

// The device vibration plug-in: static operations on the engine's vibrator. Until a vibrator has
// been handed over they do nothing, as on a build without one.
class Vibration {
public:
    // The sound managers hand over their application's vibrator when they register.
    static void Initialise(engine::Vibrator& device) { vibrator = &device; }
    static engine::Vibrator* device() { return vibrator.get(); }

    static void Vibrate(int64_t milliseconds);
    static void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat);
    static void Cancel();
    static bool HasVibrator();
    // The engine's own default vibration.
    static void Vibrate();

private:
    static inline engine::Ref<engine::Vibrator> vibrator;
};

} // namespace tessel
