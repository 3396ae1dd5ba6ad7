#pragma once

#include "autoplay/Persona.h"

// The floor beneath the population: any chain the screen shows, of any length, at random.
class RandomPlayer : public Persona {
public:
    static constexpr std::string_view kName = "random";
    static constexpr std::string_view kStrategy = "takes any legal chain at random, of any length";
    static constexpr std::string_view kErrors = "all of them: it ignores the goals";

    explicit RandomPlayer(uint64_t seed) : _planner(0, seed) {}

    std::optional<ChainPlanner::Plan> Choose(const BoardView& view) override { return _planner.Choose(view); }

private:
    ChainPlanner _planner;
};
