#pragma once

#include "analytics/BaseEvent.h"

#include <string>
#include <utility>

namespace Tessel::Analytics {

// The kind of event that is sent at once; TesselAnalytics.SendEvent and the providers take these.
class InstantEvent : public BaseEvent {
protected:
    explicit InstantEvent(std::string eventName) : BaseEvent(std::move(eventName)) {}
};

} // namespace Tessel::Analytics
