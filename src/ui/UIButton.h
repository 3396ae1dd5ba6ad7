#pragma once

#include "audio/SoundClipId.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "util/EventList.h"

#include <cstdint>

namespace engine {
class Clock;
class Image;
struct Sprite;
} // namespace engine

namespace tessel {

// The game's on-screen button: a pressed picture and a shrink while held, a short grow-back after a
// click, three interface sounds, and `onClick` raised on the click. A class-wide guard keeps a button
// from firing while a touch sequence begun on another button is still live.
class UIButton : public engine::Component, public engine::PointerHandler {
public:
    // Length of the click animation, in seconds.
    static constexpr float TIME_LIMIT = 0.1f;
    static constexpr float DOWN_SCALE = 0.95f;
    // A touch sequence lasts this long after the latest press on any button.
    static constexpr float TOUCH_GUARD_SECONDS = 0.2f;

    explicit UIButton(const engine::Clock& clock) : _clock(clock) {}

    // Authored; a missing picture leaves the image as it is.
    const engine::Sprite* imageUP = nullptr;
    const engine::Sprite* imageDown = nullptr;
    // true: onClick fires at the click itself; false: when the click animation ends.
    bool invokeOnlyOnRelease = false;
    EventList<> onClick;
    bool checkLastTouchTime = true;
    bool animateScale = true;
    bool playSounds = true;
    // For authored use; the button does not read it.
    int32_t index = 0;

    void OnPointerDown(const engine::PointerEventData& pointerEventData) override;
    void OnPointerUp(const engine::PointerEventData& pointerEventData) override;
    void OnPointerExit(const engine::PointerEventData& pointerEventData) override;
    void OnPointerClick(const engine::PointerEventData& pointerEventData) override;

    void ExecuteClick();
    void resetImage();
    static bool TouchInUse();
    static void ResetTouch();
    static void resetLastTouch();
    static float ease(float start, float end, float value) { return start + (end - start) * value * value; }

protected:
    void Start() override { extractImage(); }
    void Update() override;
    void OnDisable() override { ReleaseOrCancel(); }

private:
    void extractImage();
    void setTouchTime();
    // Pointer up, and the component disabled: back to rest when the press ended off the button.
    void ReleaseOrCancel();
    void PlayGuardedSound(SoundClipId clip) const;
    static float getTimeSinceLastUITouch();

    const engine::Clock& _clock;
    engine::Ref<engine::Image> img;
    bool pointerInside = false;
    float timer = 0;
    engine::Vec3 initialScale = engine::Vec3::One();

    static inline float lastTouchTime = 0;
    static inline engine::Ref<UIButton> AnyButtonPressed;
    static inline engine::Ref<UIButton> lastTouchButton;
};

} // namespace tessel
