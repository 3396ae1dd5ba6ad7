#pragma once

#include "platform/Math.h"

namespace engine {

// The primary pointer (mouse or first touch), in screen pixels with the origin at the bottom-left.
class Input {
public:
    // Sources (window events, a replayed timeline) report the pointer as it is now.
    void SetPointer(Vec2 position, bool held);
    // Called once per frame before the game reads the pointer: turns state changes into edges.
    void BeginFrame();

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
};

} // namespace engine
