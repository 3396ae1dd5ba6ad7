#pragma once

#include <utility>

namespace Tessel::Utils {

// A key and a value, as authored arrays of pairs hold them.
template <class T1, class T2> class Pair {
public:
    Pair() = default;
    Pair(T1 key, T2 value) : Key(std::move(key)), Value(std::move(value)) {}

    T1 Key{};
    T2 Value{};
};

} // namespace Tessel::Utils
