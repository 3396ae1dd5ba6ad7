#pragma once

#include "channels/IntEventSO.h"
#include "channels/TRepeater.h"
#include "platform/Ref.h"

namespace Tessel::DataSystem {

// Forwards the raises of a IntEventSO to its authored event list.
class IntEventRepeater final : public TRepeater<int> {
public:
    // Authored; may be empty.
    engine::Ref<IntEventSO> _intEventSO;

protected:
    TSubscribableSO<int>* _tSubscribableSO() const override { return _intEventSO.get(); }
};

} // namespace Tessel::DataSystem
