#pragma once

#include "platform/ui/ScreenRect.h"
#include "platform/ui/UISpace.h"

namespace engine {

// Where the canvas layout puts one node.
struct UIPlacement {
    // The node's rectangle in its own units (which are its parent's units before its scale).
    ScreenRect local;
    // Maps the node's own units to the screen; its children are laid out in this space.
    UISpace space;
    // The node's rectangle on the screen, in pixels.
    ScreenRect screen;
};

} // namespace engine
