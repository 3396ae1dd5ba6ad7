#pragma once

#include "channels/TDataSubscribableSO.h"

namespace Tessel::DataSystem {

// A data channel holding a flag.
class BoolDataSO final : public TDataSubscribableSO<bool> {
public:
    explicit BoolDataSO(std::string name = {}, bool loadedValue = false)
        : TDataSubscribableSO<bool>(std::move(name), loadedValue) {}

    void Switch();
};

} // namespace Tessel::DataSystem
