#pragma once

#include "channels/TDataSubscribableSO.h"

namespace Tessel::DataSystem {

// A data channel holding a 32-bit integer.
class IntDataSO final : public TDataSubscribableSO<int> {
public:
    explicit IntDataSO(std::string name = {}, int loadedValue = 0)
        : TDataSubscribableSO<int>(std::move(name), loadedValue) {}

    // Two's-complement addition: past the largest value it wraps to the smallest.
    void Increment(int amount);
};

} // namespace Tessel::DataSystem
