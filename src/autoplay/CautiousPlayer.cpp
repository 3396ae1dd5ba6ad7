#include "autoplay/CautiousPlayer.h"

namespace {

// What keeping a blast piece is worth, in the goal-seeker's values: two goal pieces.
constexpr float kKeptBlastPiece = 200;

} // namespace

std::optional<ChainPlanner::Plan> CautiousPlayer::Choose(const BoardView& view) {
    const ChainPlanner::Sight sight = ChainPlanner::Look(view);
    const bool spend = view.movesLeft >= 0 && view.movesLeft <= kSpendFromMovesLeft;
    return Highest(sight, BestOrders(view, sight, [&](const std::vector<int>& chain) {
                       const auto outcome = ChainPlanner::Judge(view, chain);
                       const bool keep = !spend && !outcome.finishes;
                       return ChainPlanner::Value(outcome) -
                              (keep ? kKeptBlastPiece * static_cast<float>(outcome.blastPiecesSetOff) : 0);
                   }));
}
