#pragma once

#include <cstdint>

namespace tessel {

// What the player hears; stored under "_audio_settings".
enum class VolumeState : int32_t {
    NO_SOUND = 0,
    ONLY_FX = 1,
    MUSIC_AND_FX = 2,
};

} // namespace tessel
