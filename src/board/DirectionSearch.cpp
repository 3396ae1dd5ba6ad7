#include "board/DirectionSearch.h"

#include <cmath>

namespace {

// tan(70 degrees): how far to the side a piece may lie for each unit ahead.
constexpr float kSideReach = 2.7475f;
// The smallest step that counts as ahead, so that a piece at the same spot leads nowhere.
constexpr float kAhead = 1e-3f;

} // namespace

engine::Vec3 DirectionSearch::Unit(Direction direction) {
    switch (direction) {
    case Direction::Up:
        return {0, 1, 0};
    case Direction::Down:
        return {0, -1, 0};
    case Direction::Left:
        return {-1, 0, 0};
    case Direction::Right:
        break;
    }
    return {1, 0, 0};
}

std::optional<size_t> DirectionSearch::Nearest(engine::Vec3 from, Direction direction,
                                               std::span<const engine::Vec3> candidates) {
    const engine::Vec3 unit = Unit(direction);
    std::optional<size_t> best;
    float bestCost = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const engine::Vec3 offset{candidates[i].x - from.x, candidates[i].y - from.y, 0};
        const float ahead = engine::Vec3::Dot(offset, unit);
        const float aside = std::abs(offset.x * unit.y - offset.y * unit.x);
        if (ahead < kAhead || aside > ahead * kSideReach) continue;
        // The distance, with what lies to the side counted once more.
        const float cost = offset.Magnitude() + aside;
        if (!best || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}
