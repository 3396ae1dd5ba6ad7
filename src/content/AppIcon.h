#pragma once

#include "platform/Math.h"
#include "platform/render/PixelImage.h"

#include <vector>

// The game's desktop icon: a short chain of glossy pieces in the catalogue's colours on the board's
// backdrop, painted at any size so that small icons stay sharp instead of being scaled down.
class AppIcon {
public:
    // `colours` are the pieces' tints, first the front piece; at least one is needed.
    static engine::PixelImage Paint(int pixels, const std::vector<engine::Color>& colours);
};
