/*
 * Maps sound clip ids to their names and back through a single array indexed by the id's number.
 */
#include "audio/SoundClipId.h"

#include <array>

namespace tessel {
namespace {

// Entries stand in the enum's numeric order, so an id's position here must equal its value: 14
// gives "BLAST".
constexpr std::array<const char*, kSoundClipIdCount> kNames{
    "MUSIC",
    "BUTTON_DOWN",
    "SOUND_BUTTON_OVER",
    "SOUND_BUTTON_OUT",
    "BUTTON_CLICK",
    "CROWD",
    "UI_SCROLL",
    "POPUP",
    "ERROR",
    "EXPLOSION1",
    "EXPLOSION2",
    "EXPLOSION3",
    "EXPLOSION4",
    "EXPLOSION5",
    "BLAST",
    "CHECK",
    "MARIMBA_NOTE",
    "BUTTON_CONFIRM",
};

} // namespace

std::string SoundClipIdName(SoundClipId id) {
    const auto value = static_cast<int32_t>(id);
    if (value >= 0 && value < kSoundClipIdCount) return kNames[static_cast<size_t>(value)];
    return std::to_string(value);
}

// Matching is exact, case included; the number SoundClipIdName gives for an unnamed value does not
// parse back.
std::optional<SoundClipId> ParseSoundClipId(std::string_view name) {
    for (int32_t i = 0; i < kSoundClipIdCount; ++i)
        if (name == kNames[static_cast<size_t>(i)]) return static_cast<SoundClipId>(i);
    return std::nullopt;
}

} // namespace tessel
