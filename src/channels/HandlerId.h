#pragma once

#include "channels/Operation.h"

#include <memory>
#include <utility>

namespace Tessel::DataSystem {

// What makes a handler the same handler: its subscriber object and its operation. How the handler
// value was built does not matter.
class HandlerId {
public:
    const void* object() const { return _object; }
    const Operation& operation() const { return *_operation; }

    friend bool operator==(const HandlerId& a, const HandlerId& b) {
        return a._object == b._object && a._operation->Equals(*b._operation);
    }

protected:
    HandlerId(void* object, std::shared_ptr<const Operation> operation)
        : _object(object), _operation(std::move(operation)) {}

    void* _object;
    std::shared_ptr<const Operation> _operation;
};

} // namespace Tessel::DataSystem
