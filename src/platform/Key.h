#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The keys the game listens to; everything else on the keyboard is ignored.
enum class Key { Escape, F11, M, Enter, Space, Tab, Up, Down, Left, Right };

inline constexpr int kKeyCount = 10;

// The name a recorded timeline uses for a key ("Escape", "F11", ...).
const char* KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

} // namespace engine
