#pragma once

namespace Tessel::DataSystem {

// The operation half of a handler; two operations are equal when they name the same function.
class Operation {
public:
    virtual ~Operation() = default;
    virtual bool Equals(const Operation& other) const = 0;
};

} // namespace Tessel::DataSystem
