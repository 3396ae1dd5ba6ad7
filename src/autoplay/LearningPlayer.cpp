#include "autoplay/LearningPlayer.h"

#include <algorithm>
#include <cmath>

namespace {

// A goal lost on entirely counts its pieces this much more on the next try.
constexpr float kEmphasisPerLoss = 1.0f;
// An opening that lost is this much less likely, in goal pieces, on a board that looks the same.
constexpr float kLostOpening = 4.0f;
// Each loss cools the choice by this much.
constexpr float kCoolingPerLoss = 0.7f;

} // namespace

LearningPlayer::Recalled LearningPlayer::Recall(const BoardView& seen, const std::vector<int>& chain) {
    Recalled recalled;
    for (int i : chain) {
        const auto& piece = seen.pieces[static_cast<size_t>(i)];
        const float size = std::max(1.0f, piece.diameter);
        recalled.push_back({static_cast<int>(std::lround(2 * piece.screen.x / size)),
                            static_cast<int>(std::lround(2 * piece.screen.y / size))});
    }
    std::sort(recalled.begin(), recalled.end());
    return recalled;
}

bool LearningPlayer::LostWith(size_t move, const Recalled& chain) const {
    return std::any_of(_lostOpenings.begin(), _lostOpenings.end(), [&](const auto& opening) {
        // Only while this try has gone as the lost one did is its next move the same situation.
        if (opening.size() <= move) return false;
        for (size_t k = 0; k < move; ++k)
            if (opening[k] != _thisTry[k]) return false;
        return opening[move] == chain;
    });
}

float LearningPlayer::Worth(const BoardView& seen, const std::vector<int>& chain) const {
    const auto outcome = ChainPlanner::Judge(seen, chain, ChainPlanner::kGuessedBlastPieceReach);
    float worth = NoisyPlayer::Worth(seen, chain);
    for (const auto& [look, count] : outcome.goalPiecesByLook)
        if (const auto it = _emphasis.find(look); it != _emphasis.end())
            worth += it->second * static_cast<float>(count);
    if (_thisTry.size() < kRememberedMoves && LostWith(_thisTry.size(), Recall(seen, chain)))
        worth -= kLostOpening;
    return worth;
}

float LearningPlayer::Temperature() const {
    return kTemperature * std::pow(kCoolingPerLoss, static_cast<float>(_losses));
}

std::optional<ChainPlanner::Plan> LearningPlayer::Choose(const BoardView& view) {
    auto plan = NoisyPlayer::Choose(view);
    if (plan && _thisTry.size() < kRememberedMoves) _thisTry.push_back(Recall(AsSeen(view), plan->chain));
    return plan;
}

void LearningPlayer::Ended(const BoardView& view, bool won) {
    if (!won) {
        ++_losses;
        int left = 0;
        for (const auto& goal : view.goals) left += goal.left;
        for (const auto& goal : view.goals)
            if (goal.left > 0 && left > 0)
                _emphasis[goal.look] +=
                    kEmphasisPerLoss * static_cast<float>(goal.left) / static_cast<float>(left);
        _lostOpenings.push_back(_thisTry);
    }
    _thisTry.clear();
}
