/*
 * Turns elapsed time into eased values for an applier, and fires the completion callback at most
 * once.
 */
#include "platform/Tween.h"

#include "platform/Node.h"

namespace engine {

Tween::Tween(float duration, Starter starter) : _duration(duration), _starter(std::move(starter)) {}

Tween& Tween::SetTarget(Node& target) {
    _target = Ref<Node>(target);
    _hasTarget = true;
    return *this;
}

bool Tween::Goto(float elapsed) {
    if (_complete) return true;
    _elapsed = elapsed;
    if (_elapsed < _delay) return false;
    // Made once, after the delay has passed, so start values are those of that moment and not of
    // the tween's creation.
    if (!_applier && _starter) _applier = _starter();
    const float local = _elapsed - _delay;
    const float t = _duration <= 0 ? 1.0f : local / _duration;
    if (_applier) _applier(Evaluate(_ease, t));
    if (t >= 1.0f) {
        Complete();
        return true;
    }
    return false;
}

void Tween::Complete() {
    if (_complete) return;
    _complete = true;
    if (_onComplete) {
        // Moved out first, so the callback no longer sits in the tween while it runs.
        auto callback = std::move(_onComplete);
        callback();
    }
}

void Tween::Kill(bool complete) {
    if (_complete) return;
    if (complete) Goto(TotalDuration());
    _complete = true;
    MarkDestroyed();
}

} // namespace engine
