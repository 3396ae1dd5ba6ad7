#pragma once

#include "platform/Component.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/AnimatorStateInfo.h"

#include <map>
#include <string>

namespace engine {

// Plays named states (animation clips) on its node, one at a time on layer 0. The clock advances
// after the frame's updates, so code reading the time in Update sees where the last frame left it.
class Animator : public Component {
public:
    // Runs on real time, so it keeps moving while the game is paused (the pause screen's slides).
    bool unscaledTime = false;

    void AddState(std::string name, AnimationClip clip);
    bool HasState(const std::string& name) const { return _states.contains(name); }

    // Starts a state at a fraction of its length and poses the node there at once.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

protected:
    void LateUpdate() override;

private:
    std::map<std::string, AnimationClip> _states;
    const AnimationClip* _current = nullptr;
    std::string _currentName;
    float _normalizedTime = 0;
    // The pose is left alone once the state has been shown at its end.
    bool _posedAtEnd = false;
};

} // namespace engine
