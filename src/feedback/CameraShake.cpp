/*
 * Swings the camera's draw offset along two sine waves whose reach shrinks with time. Play only
 * records the shake and its start time; LateUpdate works out the offset from the time elapsed, so
 * nothing adds up from frame to frame. Rest is the single way out, whether the shake has run down,
 * reduced motion is switched on or the component is disabled.
 */
#include "feedback/CameraShake.h"

#include "feedback/ReducedMotion.h"
#include "platform/Application.h"
#include "platform/render/Camera.h"

#include <cmath>

namespace {

// Up and down swings this much faster than side to side.
constexpr float kVerticalRate = 1.31f;
// Vertical reach as a share of the horizontal one: a reach of 10 gives at most 7 up or down.
constexpr float kVerticalShare = 0.7f;

} // namespace

void CameraShake::Play(const CameraShakeFeedback& shake) {
    if (ReducedMotion::On(app().settings()) || shake.amplitude <= 0 || shake.duration <= 0) return;
    const double now = app().clock().time();
    // The comparison uses what is left of the running shake, not its first amplitude. With
    // amplitude 10 over 0.4 s, 7.7 is left after 0.05 s, so a new shake of 6 is dropped; after 0.2
    // s only 2.5 is left and it takes over.
    if (_shaking && ReachAt(now - _startedAt) > shake.amplitude) return;
    _shake = shake;
    _startedAt = now;
    _shaking = true;
}

float CameraShake::ReachAt(double t) const {
    // Play turns away durations of zero or less, so this division is sound while a shake is under
    // way.
    const float left = 1 - static_cast<float>(t) / _shake.duration;
    return left > 0 ? _shake.amplitude * left * left : 0;
}

void CameraShake::LateUpdate() {
    if (!_shaking) return;
    const double t = app().clock().time() - _startedAt;
    const float reach = ReachAt(t);
    if (reach <= 0 || ReducedMotion::On(app().settings())) {
        Rest();
        return;
    }
    auto* camera = node().GetComponent<engine::Camera>();
    if (!camera) return;
    const float phase = 2 * engine::kPi * _shake.frequency * static_cast<float>(t);
    camera->drawOffset = {reach * std::sin(phase), reach * kVerticalShare * std::cos(phase * kVerticalRate),
                          0};
}

// LateUpdate no longer runs once disabled, so the offset has to be cleared here or the picture
// would stay shifted.
void CameraShake::OnDisable() {
    Rest();
}

void CameraShake::Rest() {
    _shaking = false;
    if (auto* camera = node().GetComponent<engine::Camera>()) camera->drawOffset = {};
}
