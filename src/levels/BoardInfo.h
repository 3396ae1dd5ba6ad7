#pragma once

#include "platform/Component.h"

#include <cstdint>

// Marks the root of a board template with the most pieces the board holds.
class BoardInfo : public engine::Component {
public:
    BoardInfo() = default;
    explicit BoardInfo(int32_t pieces) : maxPieceCount(pieces) {}

    int32_t maxPieceCount = 0;
};
