#pragma once

#include "levels/Requirement.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

class ColourCounter;

// A dialog's row of the level's goals: what to collect before the level starts, and what was still
// missing when it was lost, with a line that says how close it was.
class LevelGoalsPanel : public engine::Component {
public:
    // Authored: one badge per goal the level may have, and the line under them.
    std::vector<engine::Ref<ColourCounter>> badges;
    engine::Ref<engine::Text> summary;
    // What the level counts: "move", or "shot" where each shot is a move.
    std::string moveName = "move";

    // One goal as the panel shows it: its shape, the colour its badge is drawn in, the pieces it asks
    // for and those collected so far. The board hands the panel its goals, so the panel needs nothing
    // of the board.
    struct Goal {
        Requirement requirement;
        engine::Color colour;
        int required = 0;
        int collected = 0;
    };

    // Each goal with its full count, and the moves to do it in.
    void ShowGoals(const std::vector<Goal>& goals, int moves);
    // Each goal with what was still missing.
    void ShowLeft(const std::vector<Goal>& goals);

    // "So close! Only 2 more to go." when little was missing, else how many of how many.
    static std::string HowClose(int left, int required);

private:
    // Fills the badges with the goals; returns the counts required and still missing.
    std::pair<int, int> FillBadges(const std::vector<Goal>& goals, bool withCollected);
};
