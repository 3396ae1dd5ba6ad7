#pragma once

#include "platform/ButtonEdges.h"
#include "platform/Key.h"
#include "platform/Math.h"
#include "platform/PadButton.h"

#include <array>
#include <vector>

namespace engine {

// The primary pointer (mouse or first touch), in screen pixels with the origin at the bottom-left,
// the mouse wheel, the few keys the game knows, the game controllers' buttons and the window losing
// the focus.
class Input {
public:
    struct KeyChange {
        Key key;
        bool down;
    };
    struct ButtonChange {
        PadButton button;
        bool down;
    };

    // Sources (window events, a replayed timeline) report the pointer and keys as they are now.
    void SetPointer(Vec2 position, bool held);
    void SetKey(Key key, bool down);
    // A press and its release, both seen in the next frame.
    void PressKey(Key key);
    // Held on any game controller.
    void SetButton(PadButton button, bool down);
    void LoseFocus() { _pendingFocusLost = true; }
    // Wheel turns, in notches (positive away from the player, as SDL reports them); those between two
    // frames add up.
    void Scroll(float notches) { _pendingScroll += notches; }
    // Called once per frame before the game reads the pointer: turns state changes into edges.
    void BeginFrame();

    bool GetKey(Key key) const { return Button(key).held(); }
    // Pressed (released) since the last frame; each press and each release is seen in exactly one frame,
    // a tap's both in the same one.
    bool GetKeyDown(Key key) const { return Button(key).pressed(); }
    bool GetKeyUp(Key key) const { return Button(key).released(); }
    // A controller's buttons, seen as the keys are.
    bool GetButton(PadButton button) const { return Button(button).held(); }
    bool GetButtonDown(PadButton button) const { return Button(button).pressed(); }
    bool GetButtonUp(PadButton button) const { return Button(button).released(); }
    bool focusLostThisFrame() const { return _focusLostThisFrame; }
    // Wheel notches turned since the last frame.
    float scrollThisFrame() const { return _scrollThisFrame; }
    float pendingScroll() const { return _pendingScroll; }
    // What BeginFrame is about to hand over, for a recorder: the key changes in the order they came.
    const std::vector<KeyChange>& pendingKeyChanges() const { return _pendingKeyChanges; }
    const std::vector<ButtonChange>& pendingButtonChanges() const { return _pendingButtonChanges; }
    bool pendingFocusLost() const { return _pendingFocusLost; }

    bool GetMouseButton() const { return _pointer.held(); }
    bool GetMouseButtonDown() const { return _pointer.pressed(); }
    bool GetMouseButtonUp() const { return _pointer.released(); }
    Vec3 mousePosition() const { return {_position.x, _position.y, 0}; }
    int touchCount() const { return _pointer.held() ? 1 : 0; }
    // The pointer as last reported, before this frame's edges are worked out.
    Vec2 pendingPosition() const { return _pendingPosition; }
    bool pendingHeld() const { return _pointer.pendingHeld(); }

private:
    const ButtonEdges& Button(Key key) const { return _keys[static_cast<size_t>(key)]; }
    const ButtonEdges& Button(PadButton button) const { return _buttons[static_cast<size_t>(button)]; }

    Vec2 _position{};
    Vec2 _pendingPosition{};
    ButtonEdges _pointer;
    std::array<ButtonEdges, kKeyCount> _keys;
    std::vector<KeyChange> _pendingKeyChanges;
    std::array<ButtonEdges, kPadButtonCount> _buttons;
    std::vector<ButtonChange> _pendingButtonChanges;
    bool _pendingFocusLost = false;
    bool _focusLostThisFrame = false;
    float _pendingScroll = 0;
    float _scrollThisFrame = 0;
};

} // namespace engine
