#pragma once

#include "channels/SubscribableSO.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "util/EventList.h"

namespace Tessel::DataSystem {

// Forwards every raise of a channel without payload to an authored event list, while enabled.
class Repeater : public engine::Component {
public:
    // Authored; may be empty.
    engine::Ref<SubscribableSO> _eventSO;
    EventList<> _onEventRaised;

protected:
    Repeater() = default;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEventRaised();
};

} // namespace Tessel::DataSystem
