#include "platform/DebugCheck.h"

#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

void DebugCheck::Fail(std::string_view message) {
    Log::Error(message);
    if constexpr (kEnabled) {
        // Quiet runs write no log to stderr; the reason for stopping must still be seen.
        std::fprintf(stderr, "fault: %s\n", std::string(message).c_str());
        std::abort();
    }
}

} // namespace engine
