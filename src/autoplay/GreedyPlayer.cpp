#include "autoplay/GreedyPlayer.h"

#include <algorithm>

namespace {

// Any group that counts for a goal comes before every group that does not.
constexpr float kCountsForGoal = 1000;
// Less than one piece: a wanted block only decides between ends of the same group.
constexpr float kPerWantedBlock = 0.25f;
// Less than a wanted block: equal choices fall out at random.
constexpr float kTieBreak = 0.1f;

const BoardView::Goal* OpenObstacleGoal(const BoardView& view) {
    for (const auto& goal : view.goals)
        if (goal.obstacle && goal.left > 0) return &goal;
    return nullptr;
}

} // namespace

float GreedyPlayer::Score(const BoardView& view, const std::vector<int>& chain) {
    const bool countsForGoal = view.GoalOf(view.pieces[chain.front()]) != nullptr;
    float score = (countsForGoal ? kCountsForGoal : 0) + static_cast<float>(chain.size());
    if (const BoardView::Goal* blocks = OpenObstacleGoal(view)) {
        const auto outcome = ChainPlanner::Judge(view, chain, ChainPlanner::kGuessedBlastPieceReach);
        const auto taken = outcome.goalPiecesByLook.find(blocks->look);
        if (taken != outcome.goalPiecesByLook.end())
            score += kPerWantedBlock * static_cast<float>(taken->second);
    }
    return score;
}

std::optional<ChainPlanner::Plan> GreedyPlayer::Choose(const BoardView& view) {
    const ChainPlanner::Sight sight = ChainPlanner::Look(view);
    auto options = BestOrders(view, sight, [&](const std::vector<int>& chain) { return Score(view, chain); });
    for (auto& option : options) option.score += kTieBreak * _random.Value();
    return Highest(sight, std::move(options));
}
