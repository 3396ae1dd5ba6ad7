/*
 * Set queues each real change; BeginFrame turns the oldest into one frame's flags.
 */
#include "platform/ButtonEdges.h"

namespace engine {

bool ButtonEdges::Set(bool held) {
    if (held == _reported) return false;
    _reported = held;
    _changes.push_back(held);
    return true;
}

void ButtonEdges::BeginFrame(bool tapInOneFrame) {
    _pressed = false;
    _released = false;
    if (_changes.empty()) return;
    _held = _changes.front();
    _changes.pop_front();
    _pressed = _held;
    _released = !_held;
    // The next change is surely the release: Set drops repeats, so queued values alternate.
    if (tapInOneFrame && _pressed && !_changes.empty()) {
        _changes.pop_front();
        _held = false;
        _released = true;
    }
}

} // namespace engine
