/*
 * Stores the chain as strokes in one flat point list, with an index from each member to its point
 * so that a later member can branch from an earlier one.
 */
#include "board/ChainLine.h"

#include "platform/render/LineRenderer.h"

namespace {

// How far the line's light core goes from the chain's colour towards white, and its rim towards black.
constexpr float kCoreLight = 0.88f;
constexpr float kRimShade = 0.1f;

engine::Color Opaque(engine::Color c) {
    return {c.r, c.g, c.b, 1};
}

} // namespace

void ChainLine::Add(engine::Vec3 at, std::optional<size_t> from) {
    const engine::Vec3 p{at.x, at.y, DEPTH};
    // With members at points 0, 1 and 2, joining from member 1 gives 1 + 1 != 3, so a stroke
    // starts at index 3 with a copy of point 1 and the new member goes to index 4.
    if (from && *from < _memberPoints.size() && _memberPoints[*from] + 1 != _points.size()) {
        _strokeStarts.push_back(static_cast<int>(_points.size()));
        _points.push_back(_points[_memberPoints[*from]]);
    }
    _memberPoints.push_back(_points.size());
    _points.push_back(p);
}

void ChainLine::Clear() {
    _points.clear();
    _strokeStarts.clear();
    _memberPoints.clear();
}

void ChainLine::Show(engine::LineRenderer& renderer, engine::Color chainColour) const {
    renderer.SetPositions(_points, _strokeStarts);
    renderer.color = engine::Color::Lerp(Opaque(chainColour), engine::Color::White(), kCoreLight);
    renderer.edgeColor = engine::Color::Lerp(Opaque(chainColour), {0, 0, 0, 1}, kRimShade);
}
