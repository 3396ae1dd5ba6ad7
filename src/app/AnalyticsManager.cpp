/*
 * Hands an event to each provider in list order; an empty list does nothing.
 */
#include "app/AnalyticsManager.h"

namespace Tessel::Analytics {

void AnalyticsManager::SendEvent(const InstantEvent& instantEvent) {
    for (AnalyticsProviderInterface* provider : _providers) provider->SendEvent(instantEvent);
}

} // namespace Tessel::Analytics
