/*
 * Plays child tweens and callbacks from one clock: Place and InsertCallback record steps by start
 * time and stretch the duration, and Goto passes each started child its own local time.
 */
#include "platform/Sequence.h"

#include "platform/TweenManager.h"

#include <algorithm>

namespace engine {

Sequence::Sequence(TweenManager& manager) : Tween(0, nullptr), _manager(manager) {
    SetEase(Ease::Linear);
}

void Sequence::Place(float atTime, Tween& tween) {
    auto owned = _manager.Adopt(tween);
    // No tween handed over means no step, and the timeline keeps its length.
    if (!owned) return;
    _lastStart = atTime;
    _duration = std::max(_duration, atTime + owned->TotalDuration());
    _steps.push_back({atTime, std::move(owned), nullptr});
}

Sequence& Sequence::Append(Tween& tween) {
    // With one 2 second tween placed, the next starts at 2, and a Join after that also starts at
    // 2.
    Place(_duration, tween);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween& tween) {
    Place(atTime, tween);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Place(_lastStart, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    _duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(_duration, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    _duration = std::max(_duration, atTime);
    _steps.push_back({atTime, nullptr, std::move(callback)});
    return *this;
}

bool Sequence::Goto(float elapsed) {
    if (IsComplete()) return true;
    _elapsed = elapsed;
    for (auto& step : _steps) {
        if (_elapsed < step.start) continue;
        if (step.tween) {
            // A child that starts at 2 is sent to 3 when the sequence is at 5.
            if (!step.tween->IsComplete() && !step.tween->TargetLost())
                step.tween->Goto(_elapsed - step.start);
        } else if (!step.called) {
            step.called = true;
            step.callback();
        }
    }
    if (_elapsed >= _duration) {
        Complete();
        return true;
    }
    return false;
}

} // namespace engine
