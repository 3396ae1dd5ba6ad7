#pragma once

#include "channels/TSubscribableSO.h"
#include "platform/Math.h"

namespace Tessel::DataSystem {

// A channel raised with a 3-component vector.
class Vector3EventSO final : public TSubscribableSO<engine::Vec3> {
public:
    explicit Vector3EventSO(std::string name = {}) : TSubscribableSO<engine::Vec3>(std::move(name)) {}
};

} // namespace Tessel::DataSystem
