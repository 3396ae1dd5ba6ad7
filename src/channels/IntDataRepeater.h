#pragma once

#include "channels/IntDataSO.h"
#include "channels/TRepeater.h"
#include "platform/Ref.h"

namespace Tessel::DataSystem {

// Forwards the raises of a IntDataSO to its authored event list.
class IntDataRepeater final : public TRepeater<int> {
public:
    // Authored; may be empty.
    engine::Ref<IntDataSO> _intDataSO;

protected:
    TSubscribableSO<int>* _tSubscribableSO() const override { return _intDataSO.get(); }
};

} // namespace Tessel::DataSystem
