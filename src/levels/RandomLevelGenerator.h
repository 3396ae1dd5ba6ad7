#pragma once

#include <cstdint>
#include <vector>

// The ranges that fill in whatever a level record leaves open.
struct RandomLevelGenerator {
    std::vector<int32_t> MaxRandomColoursAvailable{4, 4, 4, 4, 3, 3, 3, 2, 2, 1, 1};
    // Carried with the limits; nothing reads it.
    std::vector<int32_t> BallsColours{0, 1, 2, 3};
    int32_t EachColourMinimumRequired = 3;
    // Exclusive upper end of the count factor.
    int32_t EachColourMaximumRequired = 6;
    int32_t EachColourMultiplier = 5;
    int32_t MovesMinimum = 12;
    int32_t MovesMaximum = 24;
    // Pieces handed out for one level, initial fill and replacements together.
    int32_t BallsMaximum = 20;
};
