/*
 * Moves the camera node in a straight line: ScrollTo starts from wherever the node stands, so a
 * call during a glide changes course without a jump, and Update carries it to the exact target.
 */
#include "shooter/CameraBubbleShooter.h"

#include "platform/Clock.h"

#include <algorithm>

void CameraBubbleShooter::ScrollTo(bool top) {
    scrollTop = top;
    _target = top ? topPos : bottomPos;
    _source = node().position();
    _scrolling = true;
    _timer = 0;
}

void CameraBubbleShooter::Update() {
    if (!_scrolling) return;
    _timer += _clock.deltaTime();
    const auto t = static_cast<float>(std::clamp(_timer / GLIDE_SECONDS, 0.0, 1.0));
    node().SetPosition(engine::Vec3::Lerp(_source, _target, t));
    _scrolling = _timer < GLIDE_SECONDS;
    if (!_scrolling) node().SetPosition(_target);
}
