#pragma once

#include "platform/Object.h"
#include "platform/vibration/HapticType.h"

#include <cstdint>
#include <span>

namespace engine {

// The device that vibrates. Durations are in milliseconds; a new request replaces a running one.
class Vibrator : public Object {
public:
    // Length of the device's own default vibration.
    static constexpr int64_t kDefaultMilliseconds = 400;

    struct HapticOptions {
        // Without a haptic engine, play a plain vibration instead.
        bool fallbackToVibrate = false;
        // Also rumble the game controller.
        bool alsoRumble = false;
        // Which controller rumbles; -1 is the first one.
        int32_t controllerId = -1;
    };

    Vibrator() : Object("Vibrator") {}

    virtual void Vibrate(int64_t milliseconds) = 0;
    // Timings alternate off and on, starting with a wait; `repeat` is the index the pattern loops
    // back to, or -1 to play it once.
    virtual void VibratePattern(std::span<const int64_t> timings, int32_t repeat) = 0;
    virtual void Cancel() = 0;
    virtual bool HasVibrator() = 0;
    virtual void VibrateDefault() { Vibrate(kDefaultMilliseconds); }
    virtual void Haptic(HapticType type, const HapticOptions& options) = 0;
    // Called once a frame to run patterns.
    virtual void Update() {}
};

} // namespace engine
