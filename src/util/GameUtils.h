#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The game's utility functions.
class GameUtils {
public:
    // Profile timer: lap times to the log.
    static void startProfileTimer();
    static void catchProfileTime(const std::string& description);

    // Frame-rate meter averaged over five one-second windows.
    class FPS {
    public:
        static void FPSUpdate();
        static float GetAvgFPS() { return _fpsAvg; }

        static inline int32_t paused = 60;
        static inline std::vector<std::function<void(float)>> OnCheck;

    private:
        static inline float _fpsDeltaTimeAccumulated = 0;
        static inline float _fpsCounter = 0;
        static inline uint8_t _fpsHistoryIndex = 0;
        static inline std::array<float, 5> _fpsHistory{};
        static inline float _fpsAvg = 60;
    };

private:
    static inline std::chrono::system_clock::time_point _profileTime{};
};
