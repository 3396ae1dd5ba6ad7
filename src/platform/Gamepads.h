#pragma once

#include "platform/PadButton.h"

#include <array>
#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Input;

// The game controllers, through SDL's game controller API, as buttons of `Input`: each pad is opened
// when it is plugged in (those attached at start-up too) and closed when it goes. The d-pad and the left
// stick both press the four directions; the stick presses one past half its throw and lets go under a
// quarter, so a resting stick that drifts presses nothing. A button counts as held while any pad holds it.
class Gamepads {
public:
    // The stick's throw, out of 32767, at which a direction is pressed and let go.
    static constexpr int kPressAt = 16384;
    static constexpr int kReleaseAt = 8192;

    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Returns whether the event was a game controller's.
    bool Handle(const SDL_Event& e, Input& input);
    int connected() const { return static_cast<int>(_pads.size()); }

private:
    struct Pad {
        int32_t id;
        _SDL_GameController* controller;
        // What the buttons and d-pad hold, and what the stick does, by PadButton.
        std::array<bool, kPadButtonCount> buttons{};
        std::array<bool, kPadButtonCount> stick{};
    };

    void Open(int deviceIndex);
    void Close(int32_t id);
    Pad* Find(int32_t id);
    void Stick(Pad& pad, int axis, int value);
    void Report(PadButton button, Input& input) const;
    void ReportAll(Input& input) const;

    bool _ready = false;
    std::vector<Pad> _pads;
};

} // namespace engine
