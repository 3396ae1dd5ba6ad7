#pragma once

#include "channels/BoolDataSO.h"
#include "channels/TRepeater.h"
#include "platform/Ref.h"

namespace Tessel::DataSystem {

// Forwards the raises of a BoolDataSO to its authored event list.
class BoolDataRepeater final : public TRepeater<bool> {
public:
    // Authored; may be empty.
    engine::Ref<BoolDataSO> _boolDataSO;

protected:
    TSubscribableSO<bool>* _tSubscribableSO() const override { return _boolDataSO.get(); }
};

} // namespace Tessel::DataSystem
