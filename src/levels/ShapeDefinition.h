#pragma once

#include "rules/BoardRules.h"

#include <cstdint>
#include <string>

// One piece shape: the picture of its goal counter and the piece template cloned onto the board.
struct ShapeDefinition {
    // Name of the picture shown on the goal counter of a goal of this shape.
    std::string shapeImage;
    // Name of the piece template; it alone decides whether the shape is an obstacle.
    std::string shapeTemplate;
    // Carried for the blast pieces: the piece template built for this shape blasts when destroyed.
    bool IsBlast = false;
    int32_t power = 0;

    bool IsObstacle() const { return BoardRules::IsObstacleTemplate(shapeTemplate); }
};
