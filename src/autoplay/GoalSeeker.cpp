/*
 * Values every candidate order without passing the guessed blast-piece reach, then lets the
 * planner take the highest.
 */
#include "autoplay/GoalSeeker.h"

std::optional<ChainPlanner::Plan> GoalSeeker::Choose(const BoardView& view) {
    const ChainPlanner::Sight sight = ChainPlanner::Look(view);
    return Highest(sight, BestOrders(view, sight, [&](const std::vector<int>& chain) {
                       return ChainPlanner::Value(ChainPlanner::Judge(view, chain));
                   }));
}
