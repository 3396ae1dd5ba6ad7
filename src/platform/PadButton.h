#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The game-controller buttons the game listens to, as SDL's game controller API names them on every
// pad: the four face buttons by their places (A below, B right, X left, Y above), Back, Start, and the
// four directions, which the d-pad and the left stick both press.
enum class PadButton { A, B, X, Y, Back, Start, Up, Down, Left, Right };

inline constexpr int kPadButtonCount = 10;

// The name a recorded timeline uses for a button ("A", "Start", "Up", ...).
const char* PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);

} // namespace engine
