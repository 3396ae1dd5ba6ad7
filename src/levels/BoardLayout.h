#pragma once

#include <cstdint>
#include <map>
#include <string>

// What the board controller and the board templates need to know of the catalogue's boards: the grid
// the controller lays pieces on, its number of goal counters, and each board template's capacity.
struct BoardLayout {
    int32_t GridWidth = 7;
    int32_t GridHeight = 10;
    int32_t goalCounters = 4;
    // Board template name -> maxPieceCount of its BoardInfo.
    std::map<std::string, int32_t> maxPieceCount;

    int64_t GridCells() const { return static_cast<int64_t>(GridWidth) * GridHeight; }
};
