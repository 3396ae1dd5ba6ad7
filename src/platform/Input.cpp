/*
 * Turns pointer, key and focus reports into per-frame state: sources fill the pending fields, and
 * BeginFrame takes them over, showing at most one pointer edge per frame.
 */
#include "platform/Input.h"

namespace engine {

void Input::SetPointer(Vec2 position, bool held) {
    _pendingPosition = position;
    if (held && !_pendingHeld) _pendingPress = true;
    if (!held && _pendingHeld) _pendingRelease = true;
    _pendingHeld = held;
}

void Input::BeginFrame() {
    _keysThisFrame = _pendingKeys;
    _pendingKeys.reset();
    _focusLostThisFrame = _pendingFocusLost;
    _pendingFocusLost = false;
    _position = _pendingPosition;
    _pressedThisFrame = false;
    _releasedThisFrame = false;
    // The press goes first: for a tap within one frame, _pendingRelease stays set and the release
    // shows in the next.
    if (_pendingPress && !_held) {
        _held = true;
        _pressedThisFrame = true;
        _pendingPress = false;
    } else if (_pendingRelease && _held) {
        _held = false;
        _releasedThisFrame = true;
        _pendingRelease = false;
        // A quick tap: the press was shown last frame; the release now. Another press may follow.
        if (_pendingHeld) _pendingPress = true;
    } else {
        _pendingPress = false;
        _pendingRelease = false;
    }
}

} // namespace engine
