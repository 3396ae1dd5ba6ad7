/*
 * Plays one clip at a time: Play selects it and poses the node, then LateUpdate advances the time
 * and samples the clip until its end has been shown.
 */
#include "platform/ui/Animator.h"

#include "platform/Application.h"
#include "platform/Log.h"

namespace engine {

void Animator::AddState(std::string name, AnimationClip clip) {
    // Assigning over an existing name replaces the clip `_current` may point at, so playback stops
    // first.
    _current = nullptr;
    _currentName.clear();
    _states.insert_or_assign(std::move(name), std::move(clip));
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (layer != 0) {
        Log::Warning("Animator on " + node().name() + " has only layer 0; cannot play " + state +
                     " on layer " + std::to_string(layer));
        return;
    }
    const auto it = _states.find(state);
    if (it == _states.end()) {
        Log::Warning("Animator on " + node().name() + " has no state named " + state);
        return;
    }
    _current = &it->second;
    _currentName = state;
    _normalizedTime = normalizedTime;
    _posedAtEnd = false;
    _current->Sample(node(), _normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0 || !_current) return {};
    return {_currentName, _normalizedTime, _current->length()};
}

void Animator::LateUpdate() {
    if (!_current) return;
    const Clock& clock = app().clock();
    // With a clip length of 0.5, a frame of 0.1 adds 0.2. Time keeps counting after the pose is
    // frozen, so readers can see it pass 1.
    _normalizedTime += (unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime()) / _current->length();
    if (_posedAtEnd) return;
    _current->Sample(node(), _normalizedTime);
    _posedAtEnd = _normalizedTime >= 1;
}

} // namespace engine
