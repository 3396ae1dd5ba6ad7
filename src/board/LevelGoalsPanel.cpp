/*
 * Fills a dialog's goal badges and writes a one-line summary beneath the same data. ShowGoals
 * presents the full goals with the move allowance, while ShowLeft subtracts what was collected and
 * lets HowClose word the remaining total.
 */
#include "board/LevelGoalsPanel.h"

#include "board/BubbleShooterLogic.h"
#include "board/ColourCounter.h"
#include "levels/LevelData.h"
#include "levels/LevelManager.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace {

std::string Pieces(int n) {
    return std::to_string(n) + (n == 1 ? " piece" : " pieces");
}

} // namespace

std::pair<int, int> LevelGoalsPanel::FillBadges(const BubbleShooterLogic& board, bool withCollected) {
    const LevelData* data = board.levelData();
    const LevelManager* level = board.levelManager();
    int required = 0;
    int left = 0;
    for (size_t i = 0; i < badges.size(); ++i) {
        ColourCounter* badge = badges[i];
        if (!badge) continue;
        // Badges beyond the level's goals are hidden; Setup enables them again when a later level
        // needs them.
        if (!data || !level || i >= data->recipe.size() || i >= level->required.size()) {
            badge->Disable();
            continue;
        }
        const int goal = level->required[i];
        const int collected = withCollected && i < board.collected().size() ? board.collected()[i] : 0;
        badge->Setup(data->recipe[i], board.GoalColour(i));
        badge->Set(goal, collected);
        required += std::max(0, goal);
        // Clamping each goal separately keeps a surplus in one from hiding a shortage in another:
        // 12 of 10 and 3 of 5 leave 2, not 0.
        left += std::max(0, goal - collected);
    }
    return {required, left};
}

void LevelGoalsPanel::ShowGoals(const BubbleShooterLogic& board) {
    FillBadges(board, false);
    const int moves = board.movesLeft();
    if (summary)
        summary->text =
            "Collect them all in " + std::to_string(moves) + " " + moveName + (moves == 1 ? "" : "s");
}

void LevelGoalsPanel::ShowLeft(const BubbleShooterLogic& board) {
    const auto [required, left] = FillBadges(board, true);
    if (summary) summary->text = HowClose(left, required);
}

std::string LevelGoalsPanel::HowClose(int left, int required) {
    // With 50 required the close limit is 5, so 6 left reads "6 of 50 pieces still to find." With
    // 20 required, a tenth is only 2 and the minimum of 3 applies.
    if (left <= 0) return "Every goal was reached.";
    // Within a tenth of the goal, or three pieces, counts as close.
    if (left <= std::max(3, required / 10)) return "So close! Only " + Pieces(left) + " to go.";
    return std::to_string(left) + " of " + Pieces(required) + " still to find.";
}
