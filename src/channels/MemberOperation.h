/*
 * Wraps a member function pointer so that a handler can compare it and call it on an object held
 * without its type.
 */
#pragma once

#include "channels/TypedOperation.h"

#include <functional>

namespace Tessel::DataSystem {

// A member function of `Object`, called on the handler's object.
template <class Object, class Method, class... Args>
class MemberOperation final : public TypedOperation<Args...> {
public:
    explicit MemberOperation(Method method) : _method(method) {}

    bool Equals(const Operation& other) const override {
        // The cast gives null for an operation with another object, method or payload type, so
        // those are unequal.
        const auto* same = dynamic_cast<const MemberOperation*>(&other);
        return same && same->_method == _method;
    }
    void Call(void* object, const Args&... args) const override {
        // Valid only while the handler's object really is an Object, which Handler's constructor
        // ensures.
        std::invoke(_method, *static_cast<Object*>(object), args...);
    }

private:
    Method _method;
};

} // namespace Tessel::DataSystem
