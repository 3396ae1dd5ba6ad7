#include "autoplay/NoisyPlayer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kGoalPieceValue = 100;
// Pieces a pixel apart may or may not touch, for all the eye can tell: a person takes two pieces as
// touching only when they are so by a pixel's margin each way.
constexpr float kDoubtPixels = 2;

} // namespace

BoardView NoisyPlayer::AsSeen(const BoardView& view) {
    BoardView seen = view;
    for (auto& piece : seen.pieces) {
        piece.screen = {std::round(piece.screen.x), std::round(piece.screen.y)};
        piece.diameter = std::max(1.0f, piece.diameter - kDoubtPixels);
    }
    return seen;
}

float NoisyPlayer::Worth(const BoardView& seen, const std::vector<int>& chain) const {
    const auto outcome = ChainPlanner::Judge(seen, chain, ChainPlanner::kGuessedBlastPieceReach);
    return ChainPlanner::Value(outcome) / kGoalPieceValue;
}

size_t NoisyPlayer::Pick(const std::vector<Option>& options) {
    float top = options.front().score;
    for (const auto& o : options) top = std::max(top, o.score);
    std::vector<double> weights;
    double total = 0;
    for (const auto& o : options) {
        weights.push_back(std::exp((o.score - top) / Temperature()));
        total += weights.back();
    }
    double draw = static_cast<double>(_random.Value()) * total;
    for (size_t i = 0; i < options.size(); ++i) {
        draw -= weights[i];
        if (draw < 0) return i;
    }
    return options.size() - 1;
}

std::optional<ChainPlanner::Plan> NoisyPlayer::Choose(const BoardView& view) {
    BoardView seen = AsSeen(view);
    ChainPlanner::Sight sight = ChainPlanner::Look(seen);
    // Seeing nothing sure, a person leans in and tries the closest pairs until one joins.
    if (sight.groups.empty()) {
        seen = view;
        sight = ChainPlanner::Look(seen);
    }
    const auto options =
        BestOrders(seen, sight, [&](const std::vector<int>& chain) { return Worth(seen, chain); });
    if (options.empty()) return std::nullopt;
    const Option& chosen = options[Pick(options)];
    return ChainPlanner::PlanFor(sight, chosen.chain, chosen.score);
}
