#pragma once

#include "platform/Ease.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

// A change of some value over time. Owned by the tween manager (or by a sequence); callers
// keep a Ref<Tween>, which reads as absent once the tween is complete or killed.
class Tween : public Object {
public:
    using Applier = std::function<void(float eased)>;
    // Called when the tween starts running, to capture start values; returns the applier.
    using Starter = std::function<Applier()>;

    Tween(float duration, Starter starter);
    ~Tween() override = default;

    Tween& SetEase(Ease ease) {
        _ease = ease;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        _delay = seconds;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        _onComplete = std::move(callback);
        return *this;
    }
    // The tween dies quietly with this node.
    Tween& SetTarget(Node& target);

    void Kill(bool complete = false);
    bool IsComplete() const { return _complete || IsDestroyed(); }
    virtual float Duration() const { return _duration; }
    float TotalDuration() const { return _delay + Duration(); }
    Ease ease() const { return _ease; }

    // Moves the tween to `elapsed` seconds since it began (delay included); returns true once complete.
    virtual bool Goto(float elapsed);
    bool Advance(float dt) { return Goto(_elapsed + dt); }
    bool TargetLost() const { return _hasTarget && !_target; }
    const Node* target() const { return _hasTarget ? _target.raw() : nullptr; }

protected:
    void Complete();
    float _elapsed = 0;

private:
    float _duration;
    float _delay = 0;
    Ease _ease = Ease::OutQuad;
    Starter _starter;
    Applier _applier;
    std::function<void()> _onComplete;
    Ref<Node> _target;
    bool _hasTarget = false;
    bool _complete = false;
};

} // namespace engine
