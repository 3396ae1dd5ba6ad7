/*
 * Raises the subscribers, and reaches StoreInvokes only if none of them throws.
 */
#include "channels/SubscribableSO.h"

namespace Tessel::DataSystem {

void SubscribableSO::Invoke() {
    _subscribers.Raise();
    StoreInvokes();
}

} // namespace Tessel::DataSystem
