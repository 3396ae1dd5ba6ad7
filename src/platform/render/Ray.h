/*
 * Finds points along a line from a start point and direction.
 */
#pragma once

#include "platform/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{};
    // Unit length.
    Vec3 direction{0, 0, 1};

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
