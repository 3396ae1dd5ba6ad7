#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace Tessel::Analytics {

// The kinds of value an event parameter can hold; a value of one kind never matches another.
enum class ValueKind { Int, Long, Float, Double, String };

// A stored parameter value; the alternative's index is its ValueKind.
using ParameterValue = std::variant<int32_t, int64_t, float, double, std::string>;

template <class V>
inline constexpr bool isValueKind =
    std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t> || std::is_same_v<V, float> ||
    std::is_same_v<V, double> || std::is_same_v<V, std::string>;

template <class V>
requires isValueKind<V>
constexpr ValueKind KindOf() {
    return static_cast<ValueKind>(ParameterValue(std::in_place_type<V>).index());
}

} // namespace Tessel::Analytics
