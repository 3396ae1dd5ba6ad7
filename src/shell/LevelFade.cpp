#include "shell/LevelFade.h"

#include "levels/LevelManagerHelper.h"
#include "platform/Clock.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace {

// A load can make the first frame of a scene long; the fade still shows.
constexpr float kLongestStep = 1.0f / 30;

float SmoothStep(float t) {
    return t * t * (3 - 2 * t);
}

} // namespace

void LevelFade::Awake() {
    auto* helper = LevelManagerHelper::Instance();
    const bool covered = helper && helper->fadeIn;
    if (helper) helper->fadeIn = false;
    _coverage = covered ? 1.0f : 0.0f;
}

void LevelFade::Start() {
    Show(_coverage);
}

void LevelFade::FadeOutThen(std::function<void()> leave) {
    if (_leave || !leave) return;
    _leave = std::move(leave);
    Show(_coverage);
}

void LevelFade::Update() {
    const float step = std::min(_clock.unscaledDeltaTime(), kLongestStep);
    if (!_leave) {
        if (_coverage > 0) Show(std::max(0.0f, _coverage - step / FADE_IN));
        return;
    }
    Show(std::min(1.0f, _coverage + step / FADE_OUT));
    if (_coverage < 1) return;
    if (auto* helper = LevelManagerHelper::Instance()) helper->fadeIn = true;
    const auto leave = std::move(_leave);
    _leave = nullptr;
    leave();
}

void LevelFade::Show(float coverage) {
    _coverage = coverage;
    if (!cover) return;
    cover->node().SetActive(coverage > 0 || _leave);
    cover->color.a = SmoothStep(coverage);
    // Clearing off a new scene, the cover lets its first taps through.
    cover->raycastTarget = static_cast<bool>(_leave);
}
