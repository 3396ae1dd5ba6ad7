#pragma once

#include <cstdint>

namespace engine {

// The typed haptic effects of the haptics facility; callers pass their own values across unchanged.
enum class HapticType : int32_t {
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

} // namespace engine
