#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

// Marks the root of a board template with the most pieces the board holds.
class BoardInfo : public engine::Component {
public:
    BoardInfo() = default;
    explicit BoardInfo(int32_t pieces, float edge = std::numeric_limits<float>::infinity())
        : maxPieceCount(pieces), topEdge(edge) {}

    int32_t maxPieceCount = 0;
    // Board height of the drawn top edge: pieces above it are out of sight (refills drop in from there).
    float topEdge = std::numeric_limits<float>::infinity();
    // The board's picture, whose frame is where the board shows on screen.
    engine::Ref<engine::SpriteRenderer> panel;
    // Set by a board with a drawn edge: lowers the edge (and the drawing) to just above the pile that
    // pieces of these shape templates make, and gives the new edge.
    std::function<float(const std::vector<std::string>& shapes)> fitTopEdge;

    // Before the board is filled: the edge the level's pieces will settle under.
    void FitTopEdge(const std::vector<std::string>& shapes) {
        if (fitTopEdge && !shapes.empty()) topEdge = fitTopEdge(shapes);
    }
};
