#pragma once

#include "platform/Math.h"

namespace engine {

// The pointer as a UI element is told about it, in screen pixels.
struct PointerEventData {
    Vec2 position;
    // Where the pointer went down, for the events of a press.
    Vec2 pressPosition;
};

} // namespace engine
