/*
 * Tests a running level against its rules and names the first one broken. Check goes from the end
 * of the level to the moves, the goal counters and the pieces, and an empty string from a helper
 * means it found nothing to report. The other tests look at the present state alone, but SecondEnd
 * remembers which end dialogs it has seen, so one object should follow one play.
 */
#include "autoplay/PlayInvariants.h"

#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "board/ColourCounter.h"
#include "content/BoardTemplates.h"
#include "content/ShooterTemplates.h"
#include "platform/Node.h"
#include "platform/ui/Text.h"

#include <cstdio>

namespace {

// Refills drop in from above the drawn board, and a blast may throw a piece up; both stay between
// the walls, which end this high.
constexpr float kHighestFlight = BoardTemplates::kWallTop;
// Bodies press a little into the walls under the weight of the others.
constexpr float kWallGive = 2.0f;

std::string Where(engine::Vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

} // namespace

std::string PlayInvariants::Check(const BubbleShooterLogic& board) {
    if (board.won() && board.failed()) return "the level was both won and lost";
    if (std::string broken = SecondEnd(board); !broken.empty()) return broken;
    if (board.movesLeft() < 0) return "moves below 0 (" + std::to_string(board.movesLeft()) + ")";
    if (std::string broken = CounterPastGoal(board); !broken.empty()) return broken;
    return PieceOutside(board);
}

std::string PlayInvariants::SecondEnd(const BubbleShooterLogic& board) {
    const bool won = board.YouWonDialog && board.YouWonDialog->activeSelf();
    const bool lost = board.GameOverDialog && board.GameOverDialog->activeSelf();
    // The remembered flags catch a second end long after the first dialog has closed: won at one
    // frame and lost 100 frames later is still reported. The same dialog seen again passes.
    if ((won && _lostShown) || (lost && _wonShown) || (won && lost)) return "both end dialogs were shown";
    _wonShown = _wonShown || won;
    _lostShown = _lostShown || lost;
    return {};
}

std::string PlayInvariants::CounterPastGoal(const BubbleShooterLogic& board) {
    for (size_t i = 0; i < board.Counters.size(); ++i) {
        const ColourCounter* counter = board.Counters[i].get();
        // A counter that requires less than 1 has no goal to run past.
        if (!counter || counter->required() < 1) continue;
        const int left = counter->GetGoalLeft();
        // Without a text object the number is compared with itself, so just its range is tested.
        // With one, the text must match exactly: for 5 left of 12, "5" passes while "05" or "6" is
        // reported.
        const std::string shown = counter->counter ? counter->counter->text : std::to_string(left);
        if (left < 0 || left > counter->required() || shown != std::to_string(left))
            return "goal counter " + std::to_string(i) + " shows " + shown + " left of " +
                   std::to_string(counter->required());
    }
    return {};
}

PlayInvariants::Walls PlayInvariants::MainBoard() {
    return {BoardTemplates::kLeft, BoardTemplates::kRight, BoardTemplates::kFloor, kHighestFlight};
}

PlayInvariants::Walls PlayInvariants::ShootingBoard() {
    return {ShooterTemplates::kLeft, ShooterTemplates::kRight, ShooterTemplates::kFloor,
            ShooterTemplates::kCeiling};
}

std::string PlayInvariants::PieceOutside(const BubbleShooterLogic& board) const {
    for (const auto& ref : board.pieces()) {
        const Bubble* piece = ref.get();
        if (!piece) continue;
        const engine::Vec3 p = piece->node().position();
        // The node's position is tested without regard to the piece's size. With a give of 2, a
        // piece 1.5 units past a wall passes and one 2.5 past is reported.
        const bool inside = p.x >= _walls.left - kWallGive && p.x <= _walls.right + kWallGive &&
                            p.y >= _walls.floor - kWallGive && p.y <= _walls.top + kWallGive;
        if (!inside) return "piece " + piece->node().name() + " outside the board at " + Where(p);
    }
    return {};
}
