#pragma once

#include "platform/Key.h"
#include "platform/Math.h"

#include <bitset>

namespace engine {

// The primary pointer (mouse or first touch), in screen pixels with the origin at the bottom-left,
// the few keys the game knows and the window losing the focus.
class Input {
public:
    // Sources (window events, a replayed timeline) report the pointer as it is now.
    void SetPointer(Vec2 position, bool held);
    void PressKey(Key key) { _pendingKeys.set(static_cast<size_t>(key)); }
    void LoseFocus() { _pendingFocusLost = true; }
    // Called once per frame before the game reads the pointer: turns state changes into edges.
    void BeginFrame();

    // Pressed since the last frame; each press is seen in exactly one frame.
    bool GetKeyDown(Key key) const { return _keysThisFrame.test(static_cast<size_t>(key)); }
    bool focusLostThisFrame() const { return _focusLostThisFrame; }
    // What BeginFrame is about to hand over, for a recorder.
    bool pendingKeyDown(Key key) const { return _pendingKeys.test(static_cast<size_t>(key)); }
    bool pendingFocusLost() const { return _pendingFocusLost; }

    bool GetMouseButton() const { return _held; }
    bool GetMouseButtonDown() const { return _pressedThisFrame; }
    bool GetMouseButtonUp() const { return _releasedThisFrame; }
    Vec3 mousePosition() const { return {_position.x, _position.y, 0}; }
    int touchCount() const { return _held ? 1 : 0; }
    // The pointer as last reported, before this frame's edges are worked out.
    Vec2 pendingPosition() const { return _pendingPosition; }
    bool pendingHeld() const { return _pendingHeld; }

private:
    Vec2 _position{};
    Vec2 _pendingPosition{};
    bool _pendingHeld = false;
    // A press and release inside one frame must still be seen as a press, then a release.
    bool _pendingPress = false;
    bool _pendingRelease = false;
    bool _held = false;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
    std::bitset<kKeyCount> _pendingKeys;
    std::bitset<kKeyCount> _keysThisFrame;
    bool _pendingFocusLost = false;
    bool _focusLostThisFrame = false;
};

} // namespace engine
