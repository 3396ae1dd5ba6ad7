#pragma once

#include "platform/Math.h"
#include "platform/ui/ScreenRect.h"

namespace engine {

// Maps a UI node's own units to screen pixels: screen = origin + scale × local.
struct UISpace {
    Vec2 origin{};
    Vec2 scale{1, 1};

    Vec2 ToScreen(Vec2 p) const { return {origin.x + scale.x * p.x, origin.y + scale.y * p.y}; }
    ScreenRect ToScreen(const ScreenRect& r) const;
    // The space of a child scaled by `localScale` about `pivot` (a point in this space's units).
    UISpace ScaledAbout(Vec2 pivot, Vec2 localScale) const;
};

inline ScreenRect UISpace::ToScreen(const ScreenRect& r) const {
    const Vec2 a = ToScreen(r.min), b = ToScreen(r.max);
    return {{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}, {a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y}};
}

inline UISpace UISpace::ScaledAbout(Vec2 pivot, Vec2 localScale) const {
    return {{origin.x + scale.x * pivot.x * (1 - localScale.x),
             origin.y + scale.y * pivot.y * (1 - localScale.y)},
            {scale.x * localScale.x, scale.y * localScale.y}};
}

} // namespace engine
