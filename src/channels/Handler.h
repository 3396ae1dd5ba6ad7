#pragma once

#include "channels/FunctionOperation.h"
#include "channels/HandlerId.h"
#include "channels/MemberOperation.h"

#include <memory>
#include <type_traits>

namespace Tessel::DataSystem {

// A subscriber object and one of its operations taking the channel's payload: Handler<>(*this,
// &Repeater::OnEventRaised). The object must unsubscribe before it dies, as repeaters do when they
// are disabled.
template <class... Args> class Handler : public HandlerId {
public:
    template <class Object, class Method>
    requires std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, Object&, const Args&...>
    Handler(Object& object, Method method)
        : HandlerId(std::addressof(object),
                    std::make_shared<MemberOperation<Object, Method, Args...>>(method)) {}

    template <class Function>
    requires std::is_pointer_v<Function> && std::is_function_v<std::remove_pointer_t<Function>> &&
        std::is_invocable_v<Function, const Args&...>
    explicit Handler(Function function)
        : HandlerId(nullptr, std::make_shared<FunctionOperation<Function, Args...>>(function)) {}

    void operator()(const Args&... args) const {
        static_cast<const TypedOperation<Args...>&>(*_operation).Call(_object, args...);
    }
};

} // namespace Tessel::DataSystem
