#pragma once

#include "autoplay/Persona.h"

// Best play: the chain worth most by what it takes of the open goals, its blast and the blast pieces
// it sets off, the move that finishes the level above all. It knows the shipped blast piece's reach
// and judges distances to the screen's own precision, so it is the yardstick for a level's spare moves.
class GoalSeeker : public Persona {
public:
    static constexpr std::string_view kName = "goal-seeker";
    static constexpr std::string_view kStrategy =
        "takes the chain worth most to the open goals, counting its blast and the blast pieces it sets "
        "off, and the move that finishes above all; best play";
    static constexpr std::string_view kErrors = "none: it sees the board to the pixel and knows every power";

    std::optional<ChainPlanner::Plan> Choose(const BoardView& view) override;
};
