#pragma once

#include "platform/vibration/Vibrator.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

// Keeps the latest requests instead of vibrating: the vibrator of headless runs, where tests read it.
// Only the latest: a headless run may play thousands of levels, each vibrating for every chain member.
class RecordingVibrator : public Vibrator {
public:
    static constexpr size_t kKept = 1024;

    enum class Kind { Duration, Pattern, Cancel, Default, Haptic };

    struct Request {
        Kind kind;
        int64_t milliseconds = 0;
        std::vector<int64_t> timings{};
        int32_t repeat = -1;
        HapticType haptic = HapticType::None;
        HapticOptions options{};
    };

    void Vibrate(int64_t milliseconds) override {
        Record({.kind = Kind::Duration, .milliseconds = milliseconds});
    }
    void VibratePattern(std::span<const int64_t> timings, int32_t repeat) override;
    void Cancel() override { Record({.kind = Kind::Cancel}); }
    bool HasVibrator() override { return _present; }
    void VibrateDefault() override { Record({.kind = Kind::Default, .milliseconds = kDefaultMilliseconds}); }
    void Haptic(HapticType type, const HapticOptions& options) override;

    void SetPresent(bool present) { _present = present; }
    // The latest requests, oldest first.
    const std::deque<Request>& requests() const { return _requests; }
    // The durations of the plain vibrations among them, in order.
    std::vector<int64_t> Durations() const;
    void Clear() { _requests.clear(); }

private:
    void Record(Request request);

    std::deque<Request> _requests;
    bool _present = true;
};

} // namespace engine
