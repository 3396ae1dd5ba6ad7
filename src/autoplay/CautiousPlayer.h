#pragma once

#include "autoplay/Persona.h"

// Plays as the goal-seeker does but keeps the blast pieces for the end: a chain that would set one
// off is marked down until the move finishes the level or only the last moves are left, when a blast
// is worth most.
class CautiousPlayer : public Persona {
public:
    static constexpr std::string_view kName = "cautious";
    static constexpr std::string_view kStrategy =
        "plays as the goal-seeker but saves the blast pieces for the finishing move or the last two moves";
    static constexpr std::string_view kErrors =
        "saves too long: passes up blasts that would pay now and may lose with them still on the board";
    // From this many moves left, blast pieces are spent freely.
    static constexpr int kSpendFromMovesLeft = 2;

    std::optional<ChainPlanner::Plan> Choose(const BoardView& view) override;
};
