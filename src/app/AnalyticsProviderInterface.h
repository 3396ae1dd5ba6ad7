/*
 * Defines how AnalyticsManager reaches a provider; events pass by reference, so a forward
 * declaration is enough.
 */
#pragma once

namespace Tessel::Analytics {

class InstantEvent;

class AnalyticsProviderInterface {
public:
    virtual ~AnalyticsProviderInterface() = default;
    virtual void Initialise() = 0;
    virtual void SendEvent(const InstantEvent& instantEvent) = 0;
};

} // namespace Tessel::Analytics
