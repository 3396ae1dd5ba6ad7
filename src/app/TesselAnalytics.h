#pragma once

#include "app/AnalyticsManager.h"

#include <string>

namespace Tessel {

class TesselAnalytics {
public:
    static void InitialiseAnalytics(Analytics::AnalyticsManager* analyticsManager) {
        if (analyticsManager) _analyticsManager = analyticsManager;
    }
    static void SendEvent(const Analytics::InstantEvent& instantEvent) {
        if (_analyticsManager) _analyticsManager->SendEvent(instantEvent);
    }
    static void GetOrCreateOpenEventWithKey(const std::string& /*key*/) {}

    // Only the owner of the manager calls this, as it dies at the end of the process (or of a test).
    static void Forget(Analytics::AnalyticsManager* manager) {
        if (_analyticsManager == manager) _analyticsManager = nullptr;
    }

private:
    static inline Analytics::AnalyticsManager* _analyticsManager = nullptr;
};

} // namespace Tessel
