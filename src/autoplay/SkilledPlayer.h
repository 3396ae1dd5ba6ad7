#pragma once

#include "autoplay/Persona.h"

// The built-in player of --autoplay and --skill: its best (ChainPlanner's values) with a chance of
// `skill`, a random chain otherwise.
class SkilledPlayer : public Persona {
public:
    static constexpr std::string_view kStrategy =
        "plays its best with a chance of the skill setting, any chain at random otherwise";
    static constexpr std::string_view kErrors = "a coin flip between best and random at every move";

    SkilledPlayer(double skill, uint64_t seed) : _planner(skill, seed) {}

    std::optional<ChainPlanner::Plan> Choose(const BoardView& view) override { return _planner.Choose(view); }

private:
    ChainPlanner _planner;
};
