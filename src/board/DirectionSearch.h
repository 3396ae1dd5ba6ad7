#pragma once

#include "platform/Math.h"

#include <optional>
#include <span>

// Which piece an arrow leads to: the nearest one in that direction, as the player sees the board
// (world x to the right, y up). A piece counts as lying in a direction when it is less than 70 degrees
// off it; among those, one straight ahead is preferred to a nearer one off to the side, so that Up on
// a staggered board takes the piece above and Right the one beside, not a diagonal neighbour.
class DirectionSearch {
public:
    enum class Direction { Up, Down, Left, Right };

    // The index of the candidate an arrow from `from` leads to; nullopt when none lies that way.
    // Equally good candidates go to the first of them.
    static std::optional<size_t> Nearest(engine::Vec3 from, Direction direction,
                                         std::span<const engine::Vec3> candidates);
    static engine::Vec3 Unit(Direction direction);
};
