#pragma once

#include "platform/Component.h"

#include <cstdint>
#include <limits>

// Marks the root of a board template with the most pieces the board holds.
class BoardInfo : public engine::Component {
public:
    BoardInfo() = default;
    explicit BoardInfo(int32_t pieces, float edge = std::numeric_limits<float>::infinity())
        : maxPieceCount(pieces), topEdge(edge) {}

    int32_t maxPieceCount = 0;
    // Board height of the drawn top edge: pieces above it are out of sight (refills drop in from there).
    float topEdge = std::numeric_limits<float>::infinity();
};
