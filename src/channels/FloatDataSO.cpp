/*
 * Adds through Set, so even an amount of 0 raises the channel.
 */
#include "channels/FloatDataSO.h"

namespace Tessel::DataSystem {

void FloatDataSO::Increment(float amount) {
    Set(Value() + amount);
}

} // namespace Tessel::DataSystem
