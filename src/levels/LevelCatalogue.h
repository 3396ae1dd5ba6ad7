#pragma once

#include "levels/BoardLayout.h"
#include "levels/LevelProgression.h"
#include "levels/RandomLevelGenerator.h"

// Everything read from catalogue.json and limits.json; loaded once and kept for the whole run.
struct LevelCatalogue {
    LevelProgression progression;
    RandomLevelGenerator limits;
    BoardLayout boards;
};
