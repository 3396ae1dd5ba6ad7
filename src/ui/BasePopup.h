#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "ui/PopupPayload.h"
#include "ui/PopupPriority.h"
#include "ui/PopupTask.h"
#include "ui/PopupType.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
} // namespace engine

namespace tessel {

// The base of every popup panel, on the root node of a popup template. It files its requests with
// the popup queue, shows itself when the queue says so and slides in and out by playing the animator
// states "IN" and "OUT", or, with reduced motion, "IN_STILL" and "OUT_STILL" where the template has
// them. It closes in one of three ways: normally (the queue runs the request's
// completion and shows the next), silently (pushed aside, shown again later) or by auto-dismissal
// (pushed aside for good, its completion still runs).
class BasePopup : public engine::Component {
public:
    using BasePayload = PopupPayload;
    // Ends the names of the slides that keep the panel in its place.
    static constexpr const char* STILL = "_STILL";

    bool animating() const { return _animating; }

    void AddToQueue(PopupPriority priority, bool autoDismiss, std::shared_ptr<BasePayload> payload);
    void ShowNow(const PopupTask& popupTask);
    void hide();
    void HideSilently(std::function<void()> hideCallback);
    void AutoDismiss();
    virtual void dismissByBackButton();
    void slide(bool slideOut);
    // Watches the running slide; called by the queue once per frame.
    void CheckForAnimator();
    virtual void slideInComplete();
    void slideOutComplete();
    // The popup's own node is active, whatever its parents are.
    bool IsVisible() const;

protected:
    // Fills the popup from the task's payload; true when the popup is to slide in now.
    virtual bool OnDisplay(const PopupTask& popupTask) = 0;
    PopupTask CreatePopupTask(PopupType type, PopupPriority priority, bool autoDismiss,
                              std::shared_ptr<BasePayload> payload) const;
    void AddOnComplete(std::function<void()> callback);
    void ResetOnComplete() { onComplete.clear(); }

    bool allowToDismissByBackButton = true;

private:
    void RunOnComplete() const;

    bool _animating = false;
    bool _silentHide = false;
    bool _autoDismissed = false;
    engine::Ref<engine::Animator> anim;
    bool _slidingOut = false;
    std::vector<std::function<void()>> onComplete;
    std::function<void()> onHideComplete;
    int32_t _counter = 0;
    float _animNormalisedTime = 0;
};

} // namespace tessel
