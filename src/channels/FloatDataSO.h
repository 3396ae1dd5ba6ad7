#pragma once

#include "channels/TDataSubscribableSO.h"

namespace Tessel::DataSystem {

// A data channel holding a float.
class FloatDataSO final : public TDataSubscribableSO<float> {
public:
    explicit FloatDataSO(std::string name = {}, float loadedValue = 0)
        : TDataSubscribableSO<float>(std::move(name), loadedValue) {}

    void Increment(float amount);
};

} // namespace Tessel::DataSystem
