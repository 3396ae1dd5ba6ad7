/*
 * Declares a tween made of other tweens: the builder calls fill a list of steps and return the
 * sequence for chaining, and Goto plays that list.
 */
#pragma once

#include "platform/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class TweenManager;

// Tweens and callbacks placed on one timeline.
class Sequence : public Tween {
public:
    explicit Sequence(TweenManager& manager);

    Sequence& Append(Tween& tween);
    Sequence& Insert(float atTime, Tween& tween);
    // Starts together with the step appended or inserted last.
    Sequence& Join(Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

    float Duration() const override { return _duration; }
    bool Goto(float elapsed) override;

private:
    // Holds either a tween or a callback; Goto tells them apart by whether tween is null.
    struct Step {
        float start;
        std::unique_ptr<Tween> tween;
        std::function<void()> callback;
        bool called = false;
    };
    void Place(float atTime, Tween& tween);

    TweenManager& _manager;
    std::vector<Step> _steps;
    float _duration = 0;
    // Moved by Append, Insert and Join, but not by intervals or callbacks.
    float _lastStart = 0;
};

} // namespace engine
