/*
 * Flips the flag through Set, so each switch raises the channel.
 */
#include "channels/BoolDataSO.h"

namespace Tessel::DataSystem {

void BoolDataSO::Switch() {
    Set(!Value());
}

} // namespace Tessel::DataSystem
