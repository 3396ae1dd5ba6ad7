/*
 * Runs a button's press, click animation and firing, together with a touch guard shared by all
 * buttons. A press marks the button as held; a click starts a timer that Update counts down to the
 * reset. onClick is raised through ExecuteClick, either at the click or when the timer ends, as
 * invokeOnlyOnRelease decides. The shared statics hold the pressed button, the time of the latest
 * press and the button that began the touch sequence.
 */
#include "ui/UIButton.h"

#include "audio/SoundManager.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"

namespace tessel {
namespace {

void PlayUISound(SoundClipId clip) {
    if (SoundManager* sound = SoundManager::instance()) sound->playUISound(clip, 0);
}

// Buttons work on real time: the pause screen's buttons must answer while game time stands still.
float GameTime() {
    return static_cast<float>(engine::Time::unscaledTime());
}

} // namespace

// ---- the class-wide touch guard -----------------------------------------------------------------

bool UIButton::TouchInUse() {
    return static_cast<bool>(AnyButtonPressed) || getTimeSinceLastUITouch() < TOUCH_GUARD_SECONDS;
}

float UIButton::getTimeSinceLastUITouch() {
    return GameTime() - lastTouchTime;
}

void UIButton::ResetTouch() {
    AnyButtonPressed.Reset();
    lastTouchTime = 0;
}

// With the owner cleared and the time set to now, ExecuteClick turns away each button that has
// checkLastTouchTime set until the 0.2 s window has passed.
void UIButton::resetLastTouch() {
    lastTouchButton.Reset();
    lastTouchTime = GameTime();
}

void UIButton::setTouchTime() {
    // A press during a live sequence extends it without taking it over.
    if (!TouchInUse()) lastTouchButton = engine::Ref<UIButton>(this);
    // Has to follow the TouchInUse test above: set earlier, the time would make each press look
    // like part of a live sequence.
    lastTouchTime = GameTime();
}

// ---- pointer notifications ----------------------------------------------------------------------

void UIButton::OnPointerDown(const engine::PointerEventData& /*pointerEventData*/) {
    setTouchTime();
    if (timer > 0) return;
    extractImage();
    if (img) {
        if (imageDown) img->sprite = imageDown;
        if (animateScale) node().SetLocalScale(initialScale * DOWN_SCALE);
    }
    PlayGuardedSound(SoundClipId::BUTTON_DOWN);
    pointerInside = true;
    AnyButtonPressed = engine::Ref<UIButton>(this);
}

void UIButton::OnPointerUp(const engine::PointerEventData& /*pointerEventData*/) {
    ReleaseOrCancel();
}

void UIButton::OnPointerExit(const engine::PointerEventData& /*pointerEventData*/) {
    pointerInside = false;
}

void UIButton::OnPointerClick(const engine::PointerEventData& /*pointerEventData*/) {
    if (invokeOnlyOnRelease) ExecuteClick();
    timer = TIME_LIMIT;
    // The click sound plays even on buttons whose other sounds are off.
    PlayUISound(SoundClipId::SOUND_BUTTON_OUT);
}

void UIButton::ReleaseOrCancel() {
    if (!pointerInside) {
        resetImage();
        PlayGuardedSound(SoundClipId::SOUND_BUTTON_OVER);
    }
    if (AnyButtonPressed.get() == this) AnyButtonPressed.Reset();
}

void UIButton::PlayGuardedSound(SoundClipId clip) const {
    if (playSounds && node().activeInHierarchy()) PlayUISound(clip);
}

// ---- feedback and firing ------------------------------------------------------------------------

void UIButton::Update() {
    if (timer <= 0) return;
    timer -= _clock.unscaledDeltaTime();
    if (timer <= 0) {
        resetImage();
        if (!invokeOnlyOnRelease) ExecuteClick();
        return;
    }
    if (animateScale) {
        // p runs from 0 to 1. With 0.05 s left it is 0.5 and the factor is 0.95 + 0.03 * 0.25 =
        // 0.9575; it nears 0.98, and resetImage makes the last step to full size.
        const float p = (TIME_LIMIT - timer) / TIME_LIMIT;
        node().SetLocalScale(initialScale * (DOWN_SCALE + ease(0, 0.03f, p)));
    }
}

void UIButton::extractImage() {
    // Once the image is found the resting scale is not read again; a reading taken during a press
    // would make the shrunken size the new rest.
    if (img) return;
    img = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    initialScale = node().localScale();
}

void UIButton::resetImage() {
    timer = 0;
    extractImage();
    if (!img) return;
    if (imageUP) img->sprite = imageUP;
    if (animateScale) node().SetLocalScale(initialScale);
}

void UIButton::ExecuteClick() {
    // If A is pressed and B 0.1 s later, A remains the owner, so a click on B is dropped while the
    // sequence lasts.
    if (checkLastTouchTime && lastTouchButton.get() != this && TouchInUse()) return;
    onClick.Invoke();
}

} // namespace tessel
