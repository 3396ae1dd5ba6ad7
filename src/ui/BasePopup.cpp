/*
 * Carries a popup from request to completion. AddToQueue files a task, ShowNow loads that task's
 * completions and starts the slide in, and the hiding methods set flags before starting the slide
 * out. CheckForAnimator notices when a slide has ended, and slideOutComplete reads the flags to
 * choose which callbacks run and whether the queue moves on. Without an animator the same ending
 * runs at once, inside the call that asked for the slide.
 */
#include "ui/BasePopup.h"

#include "feedback/ReducedMotion.h"
#include "platform/Application.h"
#include "platform/Node.h"
#include "platform/ui/Animator.h"
#include "ui/Popups.h"

#include <algorithm>

namespace tessel {

void BasePopup::AddToQueue(PopupPriority priority, bool autoDismiss, std::shared_ptr<BasePayload> payload) {
    PopupTask task = CreatePopupTask(PopupType::OfObject(*this), priority, autoDismiss, std::move(payload));
    // Without a queue the request is dropped and its completion does not run.
    if (Popups* popups = Popups::instance(app())) popups->Enqueue(std::move(task), *this);
}

PopupTask BasePopup::CreatePopupTask(PopupType type, PopupPriority priority, bool autoDismiss,
                                     std::shared_ptr<BasePayload> payload) const {
    PopupTask task{type, priority, autoDismiss, {}, std::move(payload)};
    if (task.Payload && task.Payload->OnComplete) task.CompletionActions.push_back(task.Payload->OnComplete);
    return task;
}

void BasePopup::AddOnComplete(std::function<void()> callback) {
    onComplete.push_back(std::move(callback));
}

void BasePopup::RunOnComplete() const {
    // A copy: a completion may show this popup again, which replaces the list.
    const std::vector<std::function<void()>> callbacks = onComplete;
    for (const auto& callback : callbacks)
        if (callback) callback();
}

void BasePopup::ShowNow(const PopupTask& popupTask) {
    // The list is rebuilt from the task before OnDisplay runs, so completions added there are kept
    // and those of an earlier showing are gone.
    ResetOnComplete();
    for (const auto& action : popupTask.CompletionActions) AddOnComplete(action);
    node().SetActive(true);
    _silentHide = false;
    // A dismissal aimed at an earlier showing must not turn this showing's close into one.
    _autoDismissed = false;
    if (Popups* popups = Popups::instance(app())) popups->SetLastShown(*this);
    if (OnDisplay(popupTask)) slide(false);
}

void BasePopup::hide() {
    // An inactive popup has nothing to slide, so no completion or hide callback runs from here.
    if (node().activeInHierarchy()) slide(true);
}

void BasePopup::HideSilently(std::function<void()> hideCallback) {
    _silentHide = true;
    // The completions are dropped because the request is not finished; ShowNow fills them in again
    // from the task.
    ResetOnComplete();
    onHideComplete = std::move(hideCallback);
    hide();
}

void BasePopup::AutoDismiss() {
    _autoDismissed = true;
    hide();
}

void BasePopup::dismissByBackButton() {
    if (allowToDismissByBackButton) hide();
}

void BasePopup::slide(bool slideOut) {
    if (!anim) anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (!anim) {
        if (slideOut)
            slideOutComplete();
        else
            slideInComplete();
        return;
    }
    // A new slide starts at 0. One turned round at 0.3 of the way in starts the way out at 1 - 0.3
    // = 0.7.
    float startTime = 0;
    if (_animating) {
        if (_slidingOut == slideOut) return;
        // Reverse from the mirror point, so the panel carries on from where it is.
        startTime = 1 - std::min(1.0f, _animNormalisedTime);
    }
    _slidingOut = slideOut;
    _animating = true;
    std::string state = slideOut ? "OUT" : "IN";
    if (ReducedMotion::On(app().settings()) && anim->HasState(state + STILL)) state += STILL;
    anim->Play(state, 0, startTime);
    _counter = 0;
}

void BasePopup::CheckForAnimator() {
    if (!_animating || !node().activeInHierarchy() || !anim) return;
    const float time = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
    ++_counter;
    _animNormalisedTime = time;
    // The first check after a slide starts may still see the state the slide replaced.
    if (time >= 1 && _counter >= 2) {
        if (_slidingOut)
            slideOutComplete();
        else
            slideInComplete();
    }
}

void BasePopup::slideInComplete() {
    _animating = false;
}

void BasePopup::slideOutComplete() {
    _animating = false;
    // Goes inactive before any callback runs, so a callback that shows this popup again is not
    // undone afterwards.
    node().SetActive(false);
    if (_silentHide) {
        _silentHide = false;
        // Taken out of the member before the call, so the callback may set a new one without it
        // being wiped.
        const std::function<void()> callback = std::move(onHideComplete);
        onHideComplete = nullptr;
        if (callback) callback();
        return;
    }
    if (!_autoDismissed) {
        const engine::Ref<BasePopup> self(this);
        Popups* popups = Popups::instance(app());
        if (!popups) {
            RunOnComplete();
            return;
        }
        // The completion is handed to the queue, which decides when to run it; the reference is
        // checked then, as the popup may be gone.
        popups->ShowNext([self] {
            if (self) self->RunOnComplete();
        });
        return;
    }
    // Cleared before the completions run, since one of them may show the popup again. The queue is
    // not asked for the next popup on this path.
    _autoDismissed = false;
    RunOnComplete();
}

bool BasePopup::IsVisible() const {
    return node().activeSelf();
}

} // namespace tessel
