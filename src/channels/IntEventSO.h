#pragma once

#include "channels/TSubscribableSO.h"

namespace Tessel::DataSystem {

// A channel raised with a 32-bit integer.
class IntEventSO final : public TSubscribableSO<int> {
public:
    explicit IntEventSO(std::string name = {}) : TSubscribableSO<int>(std::move(name)) {}
};

} // namespace Tessel::DataSystem
