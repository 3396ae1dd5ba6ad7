/*
 * Logs lap times and averages the frame rate. Frames gather into windows of at least one second of
 * unscaled time; the fifth stored window refreshes the average and calls the listeners, then the
 * history is overwritten from the start.
 */
#include "util/GameUtils.h"

#include "platform/Log.h"
#include "platform/Time.h"

#include <cstdio>

void GameUtils::startProfileTimer() {
    _profileTime = std::chrono::system_clock::now();
    engine::Log::Info("<color=purple>PROFILE TIME</color> <b>starts!</b>");
}

void GameUtils::catchProfileTime(const std::string& description) {
    const auto now = std::chrono::system_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - _profileTime).count();
    char number[64];
    std::snprintf(number, sizeof number, "%.4f", ms);
    engine::Log::Info("<color=purple>PROFILE TIME</color> (<b>" + std::string(number) + " ms</b>) " +
                      description);
    // Read afresh so that formatting and logging are not charged to the next lap.
    _profileTime = std::chrono::system_clock::now();
}

void GameUtils::FPS::FPSUpdate() {
    if (paused > 0) {
        --paused;
        return;
    }
    _fpsCounter += 1;
    _fpsDeltaTimeAccumulated += engine::Time::unscaledDeltaTime();
    if (_fpsDeltaTimeAccumulated < 1) return;
    const float over = _fpsDeltaTimeAccumulated - 1;
    _fpsCounter -= over;
    _fpsHistory[_fpsHistoryIndex] = _fpsCounter;
    ++_fpsHistoryIndex;
    if (_fpsHistoryIndex == 5) {
        _fpsHistoryIndex = 0;
        float sum = 0;
        for (float v : _fpsHistory) sum += v;
        _fpsAvg = sum / 5;
        // A listener must not add to or remove from OnCheck, as that would invalidate this loop's
        // iterators.
        for (const auto& listener : OnCheck) listener(_fpsAvg);
    }
    _fpsCounter = over;
    _fpsDeltaTimeAccumulated = over;
}
