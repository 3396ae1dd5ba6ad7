#pragma once

#include "platform/vibration/VibrationPattern.h"
#include "platform/vibration/Vibrator.h"

struct _SDL_GameController;

namespace engine {

// Vibration on a desktop: the rumble of the first attached game controller that has one. With none
// attached every request does nothing.
class SdlRumbleVibrator : public Vibrator {
public:
    SdlRumbleVibrator();
    ~SdlRumbleVibrator() override;
    SdlRumbleVibrator(const SdlRumbleVibrator&) = delete;
    SdlRumbleVibrator& operator=(const SdlRumbleVibrator&) = delete;

    void Vibrate(int64_t milliseconds) override;
    void VibratePattern(std::span<const int64_t> timings, int32_t repeat) override;
    void Cancel() override;
    bool HasVibrator() override { return Controller() != nullptr; }
    void Haptic(HapticType type, const HapticOptions& options) override;
    void Update() override;

private:
    // Opens the controller on first need and again after it was unplugged.
    _SDL_GameController* Controller();
    void Rumble(int64_t milliseconds, uint16_t low, uint16_t high);

    bool _ready = false;
    _SDL_GameController* _controller = nullptr;
    VibrationPattern _pattern;
};

} // namespace engine
