#pragma once

#include "channels/FloatEventSO.h"
#include "channels/TRepeater.h"
#include "platform/Ref.h"

namespace Tessel::DataSystem {

// Forwards the raises of a FloatEventSO to its authored event list.
class FloatEventRepeater final : public TRepeater<float> {
public:
    // Authored; may be empty.
    engine::Ref<FloatEventSO> _floatEventSO;

protected:
    TSubscribableSO<float>* _tSubscribableSO() const override { return _floatEventSO.get(); }
};

} // namespace Tessel::DataSystem
