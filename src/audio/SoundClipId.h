#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessel {

// The sounds of the game, by what they are played for.
enum class SoundClipId : int32_t {
    MUSIC = 0,
    BUTTON_DOWN = 1,
    SOUND_BUTTON_OVER = 2,
    SOUND_BUTTON_OUT = 3,
    BUTTON_CLICK = 4,
    CROWD = 5,
    UI_SCROLL = 6,
    POPUP = 7,
    ERROR = 8,
    EXPLOSION1 = 9,
    EXPLOSION2 = 10,
    EXPLOSION3 = 11,
    EXPLOSION4 = 12,
    EXPLOSION5 = 13,
    BLAST = 14,
    CHECK = 15,
    MARIMBA_NOTE = 16,
    BUTTON_CONFIRM = 17,
};

inline constexpr int32_t kSoundClipIdCount = 18;

// The id's name, or its number when the value has no name.
std::string SoundClipIdName(SoundClipId id);
std::optional<SoundClipId> ParseSoundClipId(std::string_view name);

} // namespace tessel
