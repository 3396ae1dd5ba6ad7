#pragma once

#include <cstdint>

namespace engine {

// Game time. Headless runs use a fixed step so that runs repeat exactly.
class Clock {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;

    // Advances by one frame of `unscaledSeconds` real time.
    void Advance(double unscaledSeconds);

    double time() const { return _time; }
    double unscaledTime() const { return _unscaledTime; }
    float deltaTime() const { return _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    float timeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    int64_t frameCount() const { return _frameCount; }

    int targetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    // -1 keeps the screen awake.
    int sleepTimeout() const { return _sleepTimeout; }
    void SetSleepTimeout(int timeout) { _sleepTimeout = timeout; }

private:
    double _time = 0;
    double _unscaledTime = 0;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _timeScale = 1;
    int64_t _frameCount = 0;
    int _targetFrameRate = -1;
    int _sleepTimeout = -2;
};

} // namespace engine
