#include "platform/Input.h"

namespace engine {

void Input::SetPointer(Vec2 position, bool held) {
    _pendingPosition = position;
    _pointer.Set(held);
}

void Input::SetKey(Key key, bool down) {
    if (_keys[static_cast<size_t>(key)].Set(down)) _pendingKeyChanges.push_back({key, down});
}

void Input::SetButton(PadButton button, bool down) {
    if (_buttons[static_cast<size_t>(button)].Set(down)) _pendingButtonChanges.push_back({button, down});
}

void Input::PressKey(Key key) {
    SetKey(key, true);
    SetKey(key, false);
}

void Input::BeginFrame() {
    _pendingKeyChanges.clear();
    // A key tapped between two frames is pressed and released in one; the interface answers the press.
    for (ButtonEdges& key : _keys) key.BeginFrame(true);
    _pendingButtonChanges.clear();
    for (ButtonEdges& button : _buttons) button.BeginFrame(true);
    _focusLostThisFrame = _pendingFocusLost;
    _pendingFocusLost = false;
    _scrollThisFrame = _pendingScroll;
    _pendingScroll = 0;
    _position = _pendingPosition;
    // A click between two frames is a press, then a release: a button lights up before it fires.
    _pointer.BeginFrame(false);
}

} // namespace engine
