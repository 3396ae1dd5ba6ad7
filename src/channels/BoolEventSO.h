#pragma once

#include "channels/TSubscribableSO.h"

namespace Tessel::DataSystem {

// A channel raised with a flag.
class BoolEventSO final : public TSubscribableSO<bool> {
public:
    explicit BoolEventSO(std::string name = {}) : TSubscribableSO<bool>(std::move(name)) {}
};

} // namespace Tessel::DataSystem
