#pragma once

#include <string_view>

namespace engine {

// Faults of the program itself, not of its data: a name nobody registered, a structure that lost its
// shape. Each is logged at error severity; a debug build then stops at the faulty call, as a failed
// assertion does, so the fault is found where it happens rather than as a blank quad later on.
// Checks guarded by `kEnabled` are compiled out of release builds.
class DebugCheck {
public:
#ifdef NDEBUG
    static constexpr bool kEnabled = false;
#else
    static constexpr bool kEnabled = true;
#endif

    static void Fail(std::string_view message);
};

} // namespace engine
