#pragma once

#include "levels/LevelData.h"
#include "levels/ShapeDefinition.h"
#include "platform/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The level catalogue: the records in play order and the pools levels draw from.
class LevelProgression {
public:
    std::vector<LevelData> levels;
    // First record of the random tail played once the level number has passed the end of levels.
    int32_t repeatFromIndex = 0;
    std::vector<std::shared_ptr<const ShapeDefinition>> availableShapes;
    std::vector<engine::Color> BgColors;
    std::vector<engine::Color> shapeColors;
    // Board template names; one is drawn for a level that names none.
    std::vector<std::string> availableBoardTemplates;

    // The pickers make exactly one draw each (none for GetObstacleTemplate) and, should a pool be
    // empty or an index stray outside it, return none instead of reading outside the pool.
    int32_t GetRandomColorId(const std::vector<int32_t>& availableIndexes) const;
    engine::Color GetRandomColor(const std::vector<int32_t>& availableIndexes) const;
    std::shared_ptr<const ShapeDefinition> GetRandomShape(const std::vector<int32_t>& availableIndexes) const;
    engine::Color GetRandomBGColor() const;
    std::string GetRandomBoardTemplate() const;
    std::optional<std::string> GetObstacleTemplate() const;
};
