#pragma once

#include "app/AnalyticsProviderInterface.h"

#include <vector>

namespace Tessel::Analytics {

// Fans analytics events out to its providers; this game adds none.
class AnalyticsManager {
public:
    void Initialise() {}
    void CreateProviders() {}
    void CreateFirebaseProvider() {}
    void DoOnApplicationPause(bool /*pauseStatus*/) {}
    void SendEvent(const InstantEvent& instantEvent);

private:
    std::vector<AnalyticsProviderInterface*> _providers;
};

} // namespace Tessel::Analytics
