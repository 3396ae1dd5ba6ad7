#pragma once

#include "levels/ShapeDefinition.h"

#include <cstdint>
#include <memory>

// One goal of a level: so many pieces of one colour and shape.
struct Requirement {
    int32_t colorId = -1;
    // Shared with the catalogue's shape pool; none means the level set-up draws one.
    std::shared_ptr<const ShapeDefinition> shape;
    // Zero or less means the level set-up draws the count.
    int32_t value = -1;

    bool IsObstacleGoal() const { return shape && shape->IsObstacle(); }
};
