/*
 * Passes each call to the vibrator given to Initialise, checking for null every time because calls
 * may come before it is set.
 */
#include "feedback/Vibration.h"

namespace tessel {

void Vibration::Vibrate(int64_t milliseconds) {
    if (auto* v = vibrator.get()) v->Vibrate(milliseconds);
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) {
    if (auto* v = vibrator.get()) v->VibratePattern(pattern, repeat);
}

void Vibration::Cancel() {
    if (auto* v = vibrator.get()) v->Cancel();
}

bool Vibration::HasVibrator() {
    auto* v = vibrator.get();
    // False both without a vibrator and when the vibrator itself reports none.
    return v && v->HasVibrator();
}

void Vibration::Vibrate() {
    if (auto* v = vibrator.get()) v->VibrateDefault();
}

} // namespace tessel
