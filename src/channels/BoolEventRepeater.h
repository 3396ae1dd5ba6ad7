#pragma once

#include "channels/BoolEventSO.h"
#include "channels/TRepeater.h"
#include "platform/Ref.h"

namespace Tessel::DataSystem {

// Forwards the raises of a BoolEventSO to its authored event list.
class BoolEventRepeater final : public TRepeater<bool> {
public:
    // Authored; may be empty.
    engine::Ref<BoolEventSO> _boolEventSO;

protected:
    TSubscribableSO<bool>* _tSubscribableSO() const override { return _boolEventSO.get(); }
};

} // namespace Tessel::DataSystem
