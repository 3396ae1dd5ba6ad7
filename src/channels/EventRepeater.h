#pragma once

#include "channels/Repeater.h"

namespace Tessel::DataSystem {

// The repeater of an EventSO (or any channel without payload), named by the base's _eventSO.
class EventRepeater final : public Repeater {};

} // namespace Tessel::DataSystem
