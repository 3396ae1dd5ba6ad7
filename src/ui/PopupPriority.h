#pragma once

#include <cstdint>

namespace tessel {

// How important a popup request is; higher values win.
enum class PopupPriority : int32_t {
    LOW = 0,
    NORMAL = 1,
    HIGH = 2,
    EXTRA_HIGH = 3,
};

} // namespace tessel
