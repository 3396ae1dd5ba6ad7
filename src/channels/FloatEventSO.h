#pragma once

#include "channels/TSubscribableSO.h"

namespace Tessel::DataSystem {

// A channel raised with a float.
class FloatEventSO final : public TSubscribableSO<float> {
public:
    explicit FloatEventSO(std::string name = {}) : TSubscribableSO<float>(std::move(name)) {}
};

} // namespace Tessel::DataSystem
