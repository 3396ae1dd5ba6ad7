/*
 * Follows SDL's controller events and tells Input which buttons are held. Handle updates a record
 * for each open pad, with buttons and stick directions kept apart, and reports the combined state
 * of all pads rather than passing the event straight on. A pad must be opened by its added event
 * before its button and axis events count.
 */
#include "platform/Gamepads.h"

#include "platform/Input.h"
#include "platform/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

std::optional<PadButton> ButtonOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::Right;
    default:
        // Buttons without a PadButton, such as the shoulders, are dropped, though Handle still
        // claims their events.
        return std::nullopt;
    }
}

size_t Index(PadButton button) {
    return static_cast<size_t>(button);
}

// Past the press point the direction is held, under the release point let go, in between as it was.
bool Thrown(bool was, int value) {
    const int throw_ = std::abs(value);
    // At a throw of 10000 a held direction stays held and a free one stays free. Exactly 16384
    // does not press yet, and exactly 8192 does not let go.
    return was ? throw_ >= Gamepads::kReleaseAt : throw_ > Gamepads::kPressAt;
}

} // namespace

Gamepads::Gamepads() {
    _ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_ready) Log::Warning(std::string("Game controllers cannot be played with: ") + SDL_GetError());
    // The pads attached now are announced as plugged in, in the first events.
}

Gamepads::~Gamepads() {
    for (const Pad& pad : _pads) SDL_GameControllerClose(pad.controller);
    // SDL counts the starts of a subsystem, so only a start that worked is matched by a quit.
    if (_ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index; in the other events it is the instance id that Find
        // looks for.
        Open(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        Close(e.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (Pad* pad = Find(e.cbutton.which))
            if (const auto button = ButtonOf(e.cbutton.button)) {
                pad->buttons[Index(*button)] = e.type == SDL_CONTROLLERBUTTONDOWN;
                Report(*button, input);
            }
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (Pad* pad = Find(e.caxis.which)) {
            Stick(*pad, e.caxis.axis, e.caxis.value);
            // One move can let go of a direction and press its opposite, so several buttons may
            // change.
            ReportAll(input);
        }
        return true;
    default:
        return false;
    }
}

void Gamepads::Open(int deviceIndex) {
    // A second added event for an open pad is ignored, so each pad has one entry and one close.
    if (!_ready || Find(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("A game controller was plugged in but cannot be opened: ") + SDL_GetError());
        return;
    }
    // Device indices shift as pads come and go; the instance id stays with the pad while it is
    // attached.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    _pads.push_back({id, controller});
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("game controller plugged in: ") + (name ? name : "unnamed"));
}

void Gamepads::Close(int32_t id) {
    // SDL lets go of what the pad held before it says the pad is gone, so nothing stays pressed.
    const auto it = std::find_if(_pads.begin(), _pads.end(), [id](const Pad& p) { return p.id == id; });
    if (it == _pads.end()) return;
    SDL_GameControllerClose(it->controller);
    _pads.erase(it);
    Log::Info("game controller unplugged");
}

// The pointer goes into `_pads` and holds only until Open or Close changes the vector.
Gamepads::Pad* Gamepads::Find(int32_t id) {
    const auto it = std::find_if(_pads.begin(), _pads.end(), [id](const Pad& p) { return p.id == id; });
    return it == _pads.end() ? nullptr : &*it;
}

void Gamepads::Stick(Pad& pad, int axis, int value) {
    const auto set = [&](PadButton negative, PadButton positive) {
        auto& minus = pad.stick[Index(negative)];
        auto& plus = pad.stick[Index(positive)];
        // The sign test lets a direction go at once when the stick crosses over: from -20000 to
        // 20000, Left drops although the throw is past the release point, and Right is pressed.
        minus = value < 0 && Thrown(minus, value);
        plus = value > 0 && Thrown(plus, value);
    };
    // SDL's stick runs from the top down.
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) set(PadButton::Left, PadButton::Right);
    if (axis == SDL_CONTROLLER_AXIS_LEFTY) set(PadButton::Up, PadButton::Down);
}

void Gamepads::Report(PadButton button, Input& input) const {
    const size_t i = Index(button);
    // Letting go on one pad leaves the button held while another pad, or the same pad's stick,
    // still holds it.
    input.SetButton(button, std::any_of(_pads.begin(), _pads.end(),
                                        [i](const Pad& p) { return p.buttons[i] || p.stick[i]; }));
}

void Gamepads::ReportAll(Input& input) const {
    for (int b = 0; b < kPadButtonCount; ++b) Report(static_cast<PadButton>(b), input);
}

} // namespace engine
