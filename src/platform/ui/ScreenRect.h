#pragma once

#include "platform/Math.h"

namespace engine {

// An axis-aligned rectangle in screen pixels, origin at the bottom-left, y upwards.
struct ScreenRect {
    Vec2 min;
    Vec2 max;

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return {width(), height()}; }
    Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    friend bool operator==(ScreenRect a, ScreenRect b) = default;
};

} // namespace engine
