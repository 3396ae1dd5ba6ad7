#pragma once

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"

#include <memory>
#include <vector>

namespace engine {

class Node;

// Owns the running tweens and advances them once per frame by the scaled frame time.
class TweenManager {
public:
    Tween& Add(std::unique_ptr<Tween> tween);
    Sequence& CreateSequence();
    // Takes a tween out of the frame loop so that a sequence can own it.
    std::unique_ptr<Tween> Adopt(Tween& tween);
    void Update(float dt);
    // Kills every tween that changes this node.
    void KillTweensOf(const Node& target, bool complete = false);
    size_t count() const { return _tweens.size(); }

private:
    std::vector<std::unique_ptr<Tween>> _tweens;
    // Tweens made during a frame start running in the next one.
    std::vector<std::unique_ptr<Tween>> _added;
    bool _updating = false;
};

} // namespace engine
