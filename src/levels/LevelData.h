#pragma once

#include "levels/Requirement.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One level record of the catalogue.
class LevelData {
public:
    // Rows of cells, X for an obstacle; none fills the board at random.
    std::optional<std::string> levelGrid;
    bool shouldReplenish = true;
    bool randomizeColors = true;
    std::vector<Requirement> recipe;
    // Indexes into the catalogue's availableShapes for goals that name no shape; empty allows all.
    std::vector<int32_t> usedShapeIDs;
    std::optional<std::string> boardShapeTemplate;
    bool hasObstacles = false;
    float obstaclesPercentage = 0;
    // Exactly -1: the level set-up computes the move limit.
    int32_t moves = -1;
    // Written by the level set-up: each goal's colour id in recipe order.
    std::vector<int32_t> usedColorIds;

    // Template name of a goal's shape, or empty when no goal has a shape.
    std::string GetRandomShapeTemplate() const;
    // -1 when there is no goal to choose from.
    int32_t GetRandomRecipeId(bool blockObstacles) const;
    int32_t GetObstacleRecipeId() const;
};
