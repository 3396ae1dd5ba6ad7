#pragma once

#include "channels/TypedOperation.h"

namespace Tessel::DataSystem {

// A free or static function; its handler has no object.
template <class Function, class... Args> class FunctionOperation final : public TypedOperation<Args...> {
public:
    explicit FunctionOperation(Function function) : _function(function) {}

    bool Equals(const Operation& other) const override {
        const auto* same = dynamic_cast<const FunctionOperation*>(&other);
        return same && same->_function == _function;
    }
    void Call(void* /*object*/, const Args&... args) const override { _function(args...); }

private:
    Function _function;
};

} // namespace Tessel::DataSystem
