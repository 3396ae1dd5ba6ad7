#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Runs a vibration pattern (wait, on, wait, on, ... in milliseconds) against a millisecond clock.
class VibrationPattern {
public:
    VibrationPattern() = default;
    VibrationPattern(std::span<const int64_t> timings, int32_t repeat, uint64_t startMs);

    // When an "on" step has begun since the last call: how long the motor should run from now.
    // Covers at most one pass over the pattern per call, so a pattern of zeros cannot hang a frame.
    std::optional<int64_t> Advance(uint64_t nowMs);
    bool finished() const { return _finished; }

private:
    static bool IsOnStep(size_t index) { return index % 2 == 1; }
    void NextStep();

    std::vector<int64_t> _timings;
    int32_t _repeat = -1;
    size_t _index = 0;
    uint64_t _stepStart = 0;
    bool _stepBegun = false;
    bool _finished = true;
};

} // namespace engine
