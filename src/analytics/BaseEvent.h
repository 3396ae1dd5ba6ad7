#pragma once

#include "analytics/ParameterTypePool.h"
#include "analytics/ValueKind.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tessel::Analytics {

// Parameter names with their values, in the order the names were first set.
using ParameterMap = std::vector<std::pair<std::string, ParameterValue>>;

// An analytics event: a name and typed parameters.
class BaseEvent {
public:
    virtual ~BaseEvent() = default;

    const std::string& EventName() const { return _eventName; }
    const ParameterMap& GetParameters() const { return _parameters; }

protected:
    explicit BaseEvent(std::string eventName) : _eventName(std::move(eventName)) {}

    // Stores `value` under T's name when its type is exactly T's kind; `value` may be none
    // (std::nullopt, an empty optional, nullptr). Both refusals write an error line.
    template <class T, class V> void SetParameter(const V& value);
    // The value under T's name as a U; the empty U when U is not T's kind or nothing is stored.
    template <class T, class U> U GetParameter() const;

private:
    template <class V> static bool IsNone(const V& value);
    template <class V> static std::optional<ParameterValue> ToValue(const V& value);
    void Store(const std::string& name, ParameterValue value);
    const ParameterValue* Find(const std::string& name) const;
    static void AssertNotNone(bool notNone);
    bool AssertKind(bool matches, const EventParameters::BaseParameter& parameter) const;

    const std::string _eventName;
    ParameterMap _parameters;
};

template <class V> bool BaseEvent::IsNone(const V& value) {
    if constexpr (std::is_same_v<V, std::nullopt_t> || std::is_null_pointer_v<V>) {
        return true;
    } else if constexpr (std::is_pointer_v<V>) {
        return value == nullptr;
    } else if constexpr (requires { value.has_value(); }) {
        return !value.has_value();
    } else {
        return false;
    }
}

// The value as stored, or none when its type is not one of the kinds (a bool, an unsigned number,
// a short): "a 32-bit integer is not a long" holds for every pair of types.
template <class V> std::optional<ParameterValue> BaseEvent::ToValue(const V& value) {
    if constexpr (requires { value.has_value(); }) {
        return ToValue(*value);
    } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V> && !std::is_same_v<V, wchar_t> &&
                         (sizeof(V) == 4 || sizeof(V) == 8)) {
        if constexpr (sizeof(V) == 4)
            return ParameterValue(static_cast<int32_t>(value));
        else
            return ParameterValue(static_cast<int64_t>(value));
    } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
        return ParameterValue(value);
    } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view> ||
                         std::is_same_v<std::decay_t<V>, const char*> ||
                         std::is_same_v<std::decay_t<V>, char*>) {
        return ParameterValue(std::string(value));
    } else {
        return std::nullopt;
    }
}

template <class T, class V> void BaseEvent::SetParameter(const V& value) {
    const bool none = IsNone(value);
    AssertNotNone(!none);
    if (none) return;
    const EventParameters::BaseParameter& parameter = ParameterTypePool::CreateParameter<T>();
    std::optional<ParameterValue> stored = ToValue(value);
    const bool matches = stored && static_cast<ValueKind>(stored->index()) == parameter.GetParameterType();
    if (!AssertKind(matches, parameter)) return;
    Store(parameter.GetParameterName(), std::move(*stored));
}

template <class T, class U> U BaseEvent::GetParameter() const {
    static_assert(isValueKind<U>, "U must be one of the value kinds");
    const EventParameters::BaseParameter& parameter = ParameterTypePool::CreateParameter<T>();
    if (KindOf<U>() != parameter.GetParameterType()) return U{};
    const ParameterValue* value = Find(parameter.GetParameterName());
    if (!value || !std::holds_alternative<U>(*value)) return U{};
    return std::get<U>(*value);
}

} // namespace Tessel::Analytics
