#pragma once

#include "channels/SubscribableSO.h"

namespace Tessel::DataSystem {

// A channel without payload.
class EventSO final : public SubscribableSO {
public:
    explicit EventSO(std::string name = {}) : SubscribableSO(std::move(name)) {}
};

} // namespace Tessel::DataSystem
