/*
 * Forwards a typed haptic to the vibrator held by Vibration, if the switch is on and one is set.
 */
#include "feedback/HapticsWrapper.h"

#include "feedback/Vibration.h"
#include "platform/vibration/HapticType.h"

namespace tessel {

void HapticsWrapper::Haptic(Tessel_HapticTypes type) {
    if (!_isEnabled) return;
    engine::Vibrator* device = Vibration::device();
    if (!device) return;
    // The cast goes by number, so both enums must keep equal values.
    device->Haptic(static_cast<engine::HapticType>(type),
                   {.fallbackToVibrate = false, .alsoRumble = false, .controllerId = -1});
}

} // namespace tessel
