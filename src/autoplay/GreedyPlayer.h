#pragma once

#include "autoplay/Persona.h"
#include "platform/RandomGenerator.h"

// The natural strategy: the biggest group among those that count for an open goal, else the biggest
// of all. Once an obstacle goal is open it does what the lesson taught: a group long enough to blast
// ends where the preview ring holds the most wanted blocks.
class GreedyPlayer : public Persona {
public:
    static constexpr std::string_view kName = "greedy";
    static constexpr std::string_view kStrategy =
        "takes the biggest group that counts for an open goal, else the biggest; ends a blast-long "
        "group where its ring holds the most wanted obstacles";
    static constexpr std::string_view kErrors =
        "counts pieces, not their worth: never weighs a blast's reach on other goals, the blast pieces "
        "it sets off or the move that would finish; takes one of equal groups at random";

    explicit GreedyPlayer(uint64_t seed) : _random(seed) {}

    std::optional<ChainPlanner::Plan> Choose(const BoardView& view) override;

private:
    float Score(const BoardView& view, const std::vector<int>& chain);

    engine::RandomGenerator _random;
};
