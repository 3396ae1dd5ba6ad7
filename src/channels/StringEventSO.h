#pragma once

#include "channels/TSubscribableSO.h"

#include <string>

namespace Tessel::DataSystem {

// A channel raised with a text.
class StringEventSO final : public TSubscribableSO<std::string> {
public:
    explicit StringEventSO(std::string name = {}) : TSubscribableSO<std::string>(std::move(name)) {}
};

} // namespace Tessel::DataSystem
