#pragma once

#include "channels/StringEventSO.h"
#include "channels/TRepeater.h"
#include "platform/Ref.h"

namespace Tessel::DataSystem {

// Forwards the raises of a StringEventSO to its authored event list.
class StringEventRepeater final : public TRepeater<std::string> {
public:
    // Authored; may be empty.
    engine::Ref<StringEventSO> _stringEventSO;

protected:
    TSubscribableSO<std::string>* _tSubscribableSO() const override { return _stringEventSO.get(); }
};

} // namespace Tessel::DataSystem
