#pragma once

#include "channels/FloatDataSO.h"
#include "channels/TRepeater.h"
#include "platform/Ref.h"

namespace Tessel::DataSystem {

// Forwards the raises of a FloatDataSO to its authored event list.
class FloatDataRepeater final : public TRepeater<float> {
public:
    // Authored; may be empty.
    engine::Ref<FloatDataSO> _floatDataSO;

protected:
    TSubscribableSO<float>* _tSubscribableSO() const override { return _floatDataSO.get(); }
};

} // namespace Tessel::DataSystem
