#pragma once

#include <cstdint>

namespace tessel {

// A global on/off switch in front of the typed haptic effects.
class HapticsWrapper {
public:
    // Same members, same order and same values as the engine's haptic types.
    enum class Tessel_HapticTypes : int32_t {
        Selection = 0,
        Success = 1,
        Warning = 2,
        Failure = 3,
        LightImpact = 4,
        MediumImpact = 5,
        HeavyImpact = 6,
        RigidImpact = 7,
        SoftImpact = 8,
        None = 9,
    };

    static void Enable() { _isEnabled = true; }
    static void Disable() { _isEnabled = false; }
    // The typed haptic alone: no plain vibration in its place, no controller rumble, controller -1.
    static void Haptic(Tessel_HapticTypes type);

private:
    static inline bool _isEnabled = true;
};

} // namespace tessel
