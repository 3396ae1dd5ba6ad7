#pragma once

#include "channels/Operation.h"

namespace Tessel::DataSystem {

// An operation called on its handler's object with the raised payload.
template <class... Args> class TypedOperation : public Operation {
public:
    virtual void Call(void* object, const Args&... args) const = 0;
};

} // namespace Tessel::DataSystem
