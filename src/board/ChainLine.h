#pragma once

#include "platform/Math.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {
class LineRenderer;
}

// The selection line drawn as the chain's own tree: each member is joined to the member it joined
// from, and to nothing else. A member that joins the newest one carries the stroke on; one that joins
// an earlier member starts a new stroke there, so no segment runs back over another. A chain of n
// members holds at most 2n - 1 points and n - 1 stroke starts.
class ChainLine {
public:
    // Every point lies at this depth, in front of the pieces.
    static constexpr float DEPTH = -15.0f;

    // Adds the next member, at its world position, joined from the member with index `from` in pick
    // order; none for the first member.
    void Add(engine::Vec3 at, std::optional<size_t> from);
    void Clear();
    // Puts the line on `renderer`, light in the chain's colour over a rim of its deep shade.
    void Show(engine::LineRenderer& renderer, engine::Color chainColour) const;

    const std::vector<engine::Vec3>& points() const { return _points; }
    // The indices of the points that start a new stroke, rising; the first stroke starts at 0.
    const std::vector<int>& strokeStarts() const { return _strokeStarts; }

private:
    std::vector<engine::Vec3> _points;
    std::vector<int> _strokeStarts;
    // Where each member's point is, in pick order.
    std::vector<size_t> _memberPoints;
};
