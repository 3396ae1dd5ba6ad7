/*
 * Fills a dialog's goal badges and writes the line beneath them. ShowGoals and ShowLeft share
 * FillBadges and differ in whether collected pieces are counted.
 */
#include "board/LevelGoalsPanel.h"

#include "board/ColourCounter.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace {

std::string Pieces(int n) {
    return std::to_string(n) + (n == 1 ? " piece" : " pieces");
}

} // namespace

// Badges and goals are paired by index. A goal without a badge is neither shown nor included in
// the totals.
std::pair<int, int> LevelGoalsPanel::FillBadges(const std::vector<Goal>& goals, bool withCollected) {
    int required = 0;
    int left = 0;
    for (size_t i = 0; i < badges.size(); ++i) {
        ColourCounter* badge = badges[i].get();
        if (!badge) continue;
        if (i >= goals.size()) {
            badge->Disable();
            continue;
        }
        const Goal& goal = goals[i];
        const int collected = withCollected ? goal.collected : 0;
        badge->Setup(goal.requirement, goal.colour);
        badge->Set(goal.required, collected);
        required += std::max(0, goal.required);
        // Clamped per goal, so a surplus in one cannot hide a shortage in another: 12 of 10 and 3
        // of 5 leave 2.
        left += std::max(0, goal.required - collected);
    }
    return {required, left};
}

void LevelGoalsPanel::ShowGoals(const std::vector<Goal>& goals, int moves) {
    FillBadges(goals, false);
    if (summary)
        summary->text =
            "Collect them all in " + std::to_string(moves) + " " + moveName + (moves == 1 ? "" : "s");
}

void LevelGoalsPanel::ShowLeft(const std::vector<Goal>& goals) {
    const auto [required, left] = FillBadges(goals, true);
    if (summary) summary->text = HowClose(left, required);
}

// With 50 required, 5 left is still close, while 6 gives "6 of 50 pieces still to find." Below 40
// required, the limit is three pieces.
std::string LevelGoalsPanel::HowClose(int left, int required) {
    if (left <= 0) return "Every goal was reached.";
    // Within a tenth of the goal, or three pieces, counts as close.
    if (left <= std::max(3, required / 10)) return "So close! Only " + Pieces(left) + " to go.";
    return std::to_string(left) + " of " + Pieces(required) + " still to find.";
}
