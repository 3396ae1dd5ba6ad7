/*
 * Steps both clocks by one frame; at time scale 0 the scaled pair stands still while unscaled time
 * and the frame count go on.
 */
#include "platform/Clock.h"

namespace engine {

void Clock::Advance(double unscaledSeconds) {
    _unscaledDeltaTime = static_cast<float>(unscaledSeconds);
    _deltaTime = static_cast<float>(unscaledSeconds * _timeScale);
    _unscaledTime += unscaledSeconds;
    _time += unscaledSeconds * _timeScale;
    ++_frameCount;
}

} // namespace engine
