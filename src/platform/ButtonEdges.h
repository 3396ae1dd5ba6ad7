#pragma once

#include <deque>

namespace engine {

// One button (the pointer's or a key) as a frame sees it: held, just pressed, just released. Sources
// report changes as they happen and the frames take them in order, so two quick taps read as two.
class ButtonEdges {
public:
    // Returns whether this is a change from what was last reported (a repeat changes nothing).
    bool Set(bool held);
    // Hands the oldest change not yet seen to this frame. A press and its release that both came since
    // the last frame are one frame's press and release when `tapInOneFrame`, else a frame each.
    void BeginFrame(bool tapInOneFrame);

    bool held() const { return _held; }
    bool pressed() const { return _pressed; }
    bool released() const { return _released; }
    // As last reported, before the frames have caught up.
    bool pendingHeld() const { return _reported; }

private:
    std::deque<bool> _changes;
    bool _reported = false;
    bool _held = false;
    bool _pressed = false;
    bool _released = false;
};

} // namespace engine
