#pragma once

namespace engine {
class Settings;
}

// The player's reduced-motion switch, kept in the stored settings. While it is on, nothing moves the
// whole picture or sweeps across the screen: the camera does not shake, floating words show in place,
// and screens fade in where they stand instead of sliding.
class ReducedMotion {
public:
    // 1 or 0; no key means off.
    static constexpr const char* SETTINGS_KEY = "_reduced_motion";

    static bool On(const engine::Settings& settings);
    // Stored at the next flush.
    static void Set(engine::Settings& settings, bool on);
};
