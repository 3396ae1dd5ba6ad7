/*
 * Steps through the off and on timings by the caller's clock. Advance ends the steps whose time
 * has passed and reports the on step it lands in, while NextStep moves the index, loops it or
 * finishes.
 */
#include "platform/vibration/VibrationPattern.h"

#include <algorithm>

namespace engine {

VibrationPattern::VibrationPattern(std::span<const int64_t> timings, int32_t repeat, uint64_t startMs)
    : _timings(timings.begin(), timings.end()), _repeat(repeat), _stepStart(startMs),
      _finished(timings.empty()) {}

std::optional<int64_t> VibrationPattern::Advance(uint64_t nowMs) {
    std::optional<int64_t> motor;
    for (size_t steps = 0; !_finished && steps <= _timings.size(); ++steps) {
        // A negative timing counts as zero. With {100, 50} started at 0, a call at 120 passes the
        // wait, finds the on step ending at 150 and returns 30.
        const uint64_t end = _stepStart + static_cast<uint64_t>(std::max<int64_t>(_timings[_index], 0));
        if (!_stepBegun) {
            _stepBegun = true;
            if (IsOnStep(_index) && end > nowMs) motor = static_cast<int64_t>(end - nowMs);
        }
        if (end > nowMs) break;
        // The next step starts at the planned end rather than at nowMs, so late calls do not
        // stretch the pattern.
        _stepStart = end;
        NextStep();
    }
    return motor;
}

void VibrationPattern::NextStep() {
    _stepBegun = false;
    if (++_index < _timings.size()) return;
    if (_repeat >= 0 && static_cast<size_t>(_repeat) < _timings.size())
        _index = static_cast<size_t>(_repeat);
    else
        _finished = true;
}

} // namespace engine
