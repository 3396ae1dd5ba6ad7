#pragma once

#include "channels/TRepeater.h"
#include "channels/Vector3EventSO.h"
#include "platform/Ref.h"

namespace Tessel::DataSystem {

// Forwards the raises of a Vector3EventSO to its authored event list.
class Vector3EventRepeater final : public TRepeater<engine::Vec3> {
public:
    // Authored; may be empty.
    engine::Ref<Vector3EventSO> _vector3EventSO;

protected:
    TSubscribableSO<engine::Vec3>* _tSubscribableSO() const override { return _vector3EventSO.get(); }
};

} // namespace Tessel::DataSystem
