/*
 * Every request passes through Record, which bounds the queue, and Durations filters what is left
 * by kind.
 */
#include "platform/vibration/RecordingVibrator.h"

#include <utility>

namespace engine {

void RecordingVibrator::VibratePattern(std::span<const int64_t> timings, int32_t repeat) {
    Record({.kind = Kind::Pattern,
            .timings = std::vector<int64_t>(timings.begin(), timings.end()),
            .repeat = repeat});
}

void RecordingVibrator::Haptic(HapticType type, const HapticOptions& options) {
    Record({.kind = Kind::Haptic, .haptic = type, .options = options});
}

void RecordingVibrator::Record(Request request) {
    _requests.push_back(std::move(request));
    // One push, one pop at most: the 1025th request drops the first.
    if (_requests.size() > kKept) _requests.pop_front();
}

std::vector<int64_t> RecordingVibrator::Durations() const {
    std::vector<int64_t> out;
    // A Default request also carries milliseconds but is left out.
    for (const auto& r : _requests)
        if (r.kind == Kind::Duration) out.push_back(r.milliseconds);
    return out;
}

} // namespace engine
