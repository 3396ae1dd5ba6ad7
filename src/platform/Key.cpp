/*
 * Converts keys to and from names through one table, whose entries must keep the order of the Key
 * enum because a key's value is its index.
 */
#include "platform/Key.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<const char*, kKeyCount> kNames{"Escape", "F11", "M",    "Enter", "Space",
                                                    "Tab",    "Up",  "Down", "Left",  "Right"};

} // namespace

const char* KeyName(Key key) {
    return kNames[static_cast<size_t>(key)];
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<Key>(i);
    return std::nullopt;
}

} // namespace engine
