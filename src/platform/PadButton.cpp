/*
 * Converts controller buttons to and from their text names through one table indexed by enum
 * value.
 */
#include "platform/PadButton.h"

#include <array>

namespace engine {
namespace {

// Must stay in PadButton's order: Up has value 6, so kNames[6] has to be "Up".
constexpr std::array<const char*, kPadButtonCount> kNames{"A",     "B",  "X",    "Y",    "Back",
                                                          "Start", "Up", "Down", "Left", "Right"};

} // namespace

const char* PadButtonName(PadButton button) {
    return kNames[static_cast<size_t>(button)];
}

std::optional<PadButton> PadButtonFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<PadButton>(i);
    return std::nullopt;
}

} // namespace engine
