/*
 * Appends one entry per vibration or cancel call to a single list, so the order of different kinds
 * of call can be checked. An entry fills in the fields its kind uses and leaves the others at
 * their defaults.
 */
#pragma once

#include "platform/vibration/Vibrator.h"

#include <cstdint>
#include <vector>

namespace engine {

// Keeps every request instead of vibrating: the vibrator of headless runs, where tests read it.
class RecordingVibrator : public Vibrator {
public:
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
        _requests.push_back({.kind = Kind::Duration, .milliseconds = milliseconds});
    }
    void VibratePattern(std::span<const int64_t> timings, int32_t repeat) override;
    // Cancelling is logged like any other request; earlier entries stay.
    void Cancel() override { _requests.push_back({.kind = Kind::Cancel}); }
    // Answers from the flag set by SetPresent. The question isn't recorded, and a false flag
    // doesn't stop requests from being recorded.
    bool HasVibrator() override { return _present; }
    void VibrateDefault() override {
        _requests.push_back({.kind = Kind::Default, .milliseconds = kDefaultMilliseconds});
    }
    void Haptic(HapticType type, const HapticOptions& options) override;

    void SetPresent(bool present) { _present = present; }
    // Refers to the live list, so later requests and Clear show through it; copy it to keep a
    // snapshot.
    const std::vector<Request>& requests() const { return _requests; }
    // The durations of the plain vibrations, in order.
    std::vector<int64_t> Durations() const;
    void Clear() { _requests.clear(); }

private:
    std::vector<Request> _requests;
    bool _present = true;
};

} // namespace engine
