/*
 * Plays small authored levels through BoardScenario and checks the board they give: where the fill
 * and the refill put pieces, what counters and blast bars show, and how high the settled pile
 * stands. A test starts with a set-up, because board(), pieces() and log() reach into the
 * application it creates. BoardTestAccess then drives a single private step without running a
 * frame, so its direct result can be compared. BoardFit builds on BoardRefill to reuse its level
 * and its removal of pieces, and adds game time for them to fall.
 */
#include "board/BoardScenario.h"
#include "board/ColourCounter.h"
#include "content/PieceTemplates.h"
#include "levels/BoardInfo.h"
#include "levels/LevelManager.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Index of the obstacle goal in GridLevel's recipe, which its obstacles report as their recipe id;
// BoardRefill's level has that goal at index 1.
constexpr int kObstacleGoal = 2;
constexpr int kObstacleColour = 3;

// Goals small enough for the shortest supply below: a level whose goals ask for more pieces than it
// is handed is refused.
nlohmann::json GridLevel(nlohmann::json grid) {
    return {{"moves", 20},
            {"boardShapeTemplate", "BoardClassic"},
            {"randomizeColors", false},
            {"levelGrid", std::move(grid)},
            {"recipe",
             {BoardScenario::Goal("PieceCircle", 2, 0), BoardScenario::Goal("PieceSquare", 1, 1),
              BoardScenario::Goal("PieceObstacle", 1, kObstacleColour)}}};
}

nlohmann::json LimitsWithSupply(int supply) {
    auto limits = BoardScenario::DefaultLimits();
    limits["BallsMaximum"] = supply;
    return limits;
}

// The board as rows of cells: o an ordinary piece, X an obstacle, a space an empty place.
std::vector<std::string> Layout(const std::vector<Bubble*>& pieces, int width, int height) {
    // Indexing with at() makes a piece outside the grid throw. Two pieces in one cell would leave
    // one letter, so the piece count has to be compared as well.
    std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), ' '));
    for (const Bubble* p : pieces)
        rows.at(static_cast<size_t>(p->row())).at(static_cast<size_t>(p->col())) =
            p->isSelectable ? 'o' : 'X';
    return rows;
}

} // namespace

class BoardGridText : public BoardScenario {};

TEST_F(BoardGridText, LaysOutRowsFromTheTextAndShiftsOnEarlyEndsAndCarriageReturns) {
    struct Case {
        const char* what;
        nlohmann::json grid;
        int supply;
        std::vector<std::string> layout;
        size_t pieces;
        int obstacleRecipe;
        int obstacleColour;
    };
    // The layouts follow from reading four cells to a row. With carriage returns the prepared text
    // has 14 characters for 12 cells: row 1 takes characters 4 to 7, a carriage return, a dot and
    // two X, giving ooXX. A supply of five puts four pieces in row 0, then one and two obstacles
    // in row 1, whose last cell ends it: 4 + 3 = 7. With four, the X opening row 2 would show if
    // that row read its own cells.
    const std::vector<Case> cases{
        {"rows as an array",
         nlohmann::json::array({"....", ".XX.", "...."}),
         1000,
         {"oooo", "oXXo", "oooo"},
         12,
         kObstacleGoal,
         kObstacleColour},
        {"rows in one text",
         "....\n.XX.\n....",
         1000,
         {"oooo", "oXXo", "oooo"},
         12,
         kObstacleGoal,
         kObstacleColour},
        // The carriage returns stay as cells: each row starts one cell later and the last two are never read.
        {"carriage-return line ends",
         "....\r\n.XX.\r\n....",
         1000,
         {"oooo", "ooXX", "oooo"},
         12,
         kObstacleGoal,
         kObstacleColour},
        // The fifth piece spends the supply: the obstacles still come, counting for no goal.
        {"supply of five",
         nlohmann::json::array({"....", ".XX.", "...."}),
         5,
         {"oooo", "oXX ", "    "},
         7,
         -1,
         -1},
        // Row 1 ends at once, so row 2 reads the cells of row 1 again and ends at its first one.
        {"supply of four",
         nlohmann::json::array({"....", "..X.", "X..."}),
         4,
         {"oooo", "    ", "    "},
         4,
         -1,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpLevels({GridLevel(c.grid)}, LimitsWithSupply(c.supply), 4, 3);
        const auto placed = pieces();
        EXPECT_EQ(placed.size(), c.pieces);
        EXPECT_EQ(Layout(placed, 4, 3), c.layout);
        for (const Bubble* p : placed) {
            if (p->isSelectable) {
                EXPECT_NE(p->GetRecipeId(), kObstacleGoal) << p->node().name();
                // The circle goal has index 0 and colour 0, the square goal index 1 and colour 1,
                // so both ids of an ordinary piece must be the same number.
                EXPECT_EQ(p->colourId(), p->GetRecipeId()) << p->node().name();
            } else {
                EXPECT_EQ(p->GetRecipeId(), c.obstacleRecipe) << p->node().name();
                EXPECT_EQ(p->colourId(), c.obstacleColour) << p->node().name();
                EXPECT_EQ(p->GetColor(), engine::Color::White()) << p->node().name();
            }
        }
    }
}

TEST_F(BoardGridText, LogsThePreparedTextWithItsLineFeedsRemoved) {
    SetUpLevels({GridLevel(nlohmann::json::array({"....", ".XX.", "...."}))}, DefaultLimits(), 4, 3);
    EXPECT_EQ(log().Count("grid level is .....XX....."), 1);

    SetUpLevels({GridLevel("....\r\n.XX.\r\n....")}, DefaultLimits(), 4, 3);
    // The carriage returns stay in the text, which is what shifts the cells in the layout test
    // above.
    EXPECT_EQ(log().Count("grid level is ....\r.XX.\r...."), 1);
}

// A level that fills its 60 places at set-up, and a way to open gaps in it for a refill. Fifteen
// percent of 60 makes 9 obstacles, the number a refill restores.
class BoardRefill : public BoardScenario {
protected:
    void SetUpObstacleLevel(int supply) {
        SetUpLevels({{{"moves", 20},
                      {"boardShapeTemplate", "BoardClassic"},
                      {"randomizeColors", false},
                      {"hasObstacles", true},
                      {"obstaclesPercentage", 15},
                      {"recipe",
                       {Goal("PieceCircle", 10, 0), Goal("PieceObstacle", 5, kObstacleColour),
                        Goal("PieceSquare", 10, 1)}}}},
                    LimitsWithSupply(supply));
    }

    // Takes pieces off the board as a blast would: out of the list, their nodes removed.
    void Remove(int obstacles, int ordinary) {
        // The board's own list, not the copy pieces() gives, so the next refill sees the gaps.
        auto& grid = BoardTestAccess::Pieces(board());
        for (auto it = grid.begin(); it != grid.end();) {
            int& left = (*it)->isSelectable ? ordinary : obstacles;
            if (left > 0) {
                --left;
                (*it)->node().Destroy();
                // The node is destroyed first, while the list entry still leads to it. Erasing
                // returns the next entry, so the iterator is advanced by hand only in the other
                // branch.
                it = grid.erase(it);
            } else {
                ++it;
            }
        }
        ASSERT_EQ(obstacles + ordinary, 0);
    }
};

// Taking 2 obstacles and 6 ordinary pieces leaves 52 of 60. With supply to spare the refill adds 8
// and ends at 60; with the supply spent it adds just the 2 obstacles, ends at 54, and those carry
// recipe id -1.
TEST_F(BoardRefill, PlacesTheMissingObstaclesFirstFromTheTopLeft) {
    struct Case {
        int supply;
        size_t after;
        int obstacleRecipe;
    };
    // A supply of 60 is spent by the set-up: the refill's obstacles still come, its first ordinary piece ends
    // it.
    for (const auto& c : {Case{1000, 60, 1}, Case{60, 54, -1}}) {
        SCOPED_TRACE(c.supply);
        SetUpObstacleLevel(c.supply);
        ASSERT_EQ(pieces().size(), 60u);
        Remove(2, 6);
        ASSERT_EQ(pieces().size(), 52u);

        BoardTestAccess::ReplenishBalls(board());
        const auto all = pieces();
        ASSERT_EQ(all.size(), c.after);
        // Column first, then row: seven pieces fill the width of the default grid, so the eighth
        // starts row 1.
        const std::vector<std::string> names{"B0_0", "B1_0", "B2_0", "B3_0", "B4_0", "B5_0", "B6_0", "B0_1"};
        for (size_t i = 52; i < all.size(); ++i) {
            const Bubble& p = *all[i];
            EXPECT_EQ(p.node().name(), names[i - 52]);
            EXPECT_EQ(p.isSelectable, i >= 54) << p.node().name();
            if (!p.isSelectable) {
                EXPECT_EQ(p.GetRecipeId(), c.obstacleRecipe);
                EXPECT_EQ(p.GetColor(), engine::Color::White());
            }
        }
        int obstacles = 0;
        for (auto* p : all) obstacles += p->isSelectable ? 0 : 1;
        EXPECT_EQ(obstacles, 9);
    }
}

TEST_F(BoardRefill, AFullBoardGetsNothingAndDrawsNothing) {
    SetUpObstacleLevel(1000);
    const auto before = pieces();
    // A copy of the shared generator as it stands before the refill. Had the refill drawn a
    // number, the shared one would be a step ahead and the next values would differ. No frame runs
    // in between, so the game's updates draw nothing either.
    engine::RandomGenerator untouched = engine::Random::Generator();
    BoardTestAccess::ReplenishBalls(board());
    EXPECT_EQ(pieces(), before);
    EXPECT_EQ(engine::Random::Value(), untouched.Value());
}

class BoardCounters : public BoardScenario {};

// The cases share one counter without a new set-up, so each also shows that the state before it is
// undone: after 18 of 15, the check mark must go for 5 of 15.
TEST_F(BoardCounters, ShowWhatIsLeftTheCheckAndThePulse) {
    SetUpLevels(
        {{{"moves", 20}, {"boardShapeTemplate", "BoardClassic"}, {"recipe", {Goal("PieceCircle", 15)}}}});
    ColourCounter& counter = *board().Counters[0];
    struct Case {
        int required, amount;
        const char* shows;
        bool pulse, check;
        float alpha;
    };
    // The text starts half transparent, as the pulse may leave it; only a counter that stops pulsing restores
    // it.
    for (const auto& c : {Case{15, 11, "4", true, false, 0.5f}, Case{15, 10, "5", false, false, 1.0f},
                          Case{15, 15, "0", false, true, 1.0f}, Case{15, 18, "0", false, true, 1.0f},
                          Case{15, 5, "10", false, false, 1.0f}, Case{15, 14, "1", true, false, 0.5f}}) {
        SCOPED_TRACE(std::to_string(c.required) + " " + std::to_string(c.amount));
        counter.counter->color.a = 0.5f;
        // What is left is required minus amount, held at zero: 15 - 11 = 4 pulses, 15 - 10 = 5
        // does not, and 15 - 18 shows 0 with the check mark.
        counter.Set(c.required, c.amount);
        EXPECT_EQ(counter.counter->text, c.shows);
        EXPECT_EQ(counter.anim->enabled(), c.pulse);
        EXPECT_EQ(counter.check->activeSelf(), c.check);
        EXPECT_FLOAT_EQ(counter.counter->color.a, c.alpha);
        EXPECT_EQ(counter.GetGoalLeft(), std::stoi(c.shows));
    }
}

TEST_F(BoardCounters, ARequiredCountOfZeroOnlyRecordsIt) {
    SetUpLevels(
        {{{"moves", 20}, {"boardShapeTemplate", "BoardClassic"}, {"recipe", {Goal("PieceCircle", 15)}}}});
    ColourCounter& counter = *board().Counters[0];
    // Puts a 4 and the pulse on show first, so that the call with zero can be seen to leave them
    // as they are.
    counter.Set(15, 11);
    counter.Set(0, 30);
    EXPECT_EQ(counter.required(), 0);
    EXPECT_TRUE(counter.complete());
    EXPECT_EQ(counter.counter->text, "4");
    EXPECT_TRUE(counter.anim->enabled());
    EXPECT_FALSE(counter.check->activeSelf());
}

TEST_F(BoardCounters, GoalsBeyondTheRecipeHideTheirCounters) {
    SetUpLevels({{{"moves", 20},
                  {"boardShapeTemplate", "BoardClassic"},
                  {"randomizeColors", false},
                  {"hasObstacles", true},
                  {"obstaclesPercentage", 15},
                  {"recipe",
                   {Goal("PieceCircle", 15, 0), Goal("PieceObstacle", 5, 3), Goal("PieceSquare", 15, 1)}}}});
    const auto& counters = board().Counters;
    ASSERT_EQ(counters.size(), 4u);
    EXPECT_TRUE(counters[2]->IsEnabled());
    EXPECT_FALSE(counters[3]->IsEnabled());
    // White although the goal names colour 3; the other two counters take the colours of their
    // goals' ids, which the level keeps because it does not randomise them.
    EXPECT_EQ(counters[1]->GetColor(), engine::Color::White());
    EXPECT_EQ(counters[0]->GetColor(), board().progression->shapeColors[0]);
    EXPECT_EQ(counters[2]->GetColor(), board().progression->shapeColors[1]);
}

class BoardBlastMeter : public BoardScenario {};

// On a 1080 x 1920 screen a side bar grows by 1920 / 5 = 384 a piece, so 3 give 1152 and 5 the
// full height. From the sixth piece a corner bar grows by a quarter of half the width, 540 / 4 =
// 135: 7 give 270, 9 give 540, and 12 stay there.
TEST_F(BoardBlastMeter, GrowsInFifthsAtTheSidesThenInQuartersInTheCorners) {
    SetScreenSize(1080, 1920);
    SetUpLevels(
        {{{"moves", 20}, {"boardShapeTemplate", "BoardClassic"}, {"recipe", {Goal("PieceCircle", 15)}}}});
    BubbleShooterLogic& b = board();
    Bubble* first = pieces().front();
    // The bars take the colour of the chain's first piece, so the chain needs one; the count is
    // passed in separately and need not match its length.
    BoardTestAccess::Chain(b).emplace_back(first);
    // Side bars change in height and corner bars in width; these are the other dimensions, read
    // before the first update to show that they stay.
    const float sideWidth = b.barLTransform->sizeDelta.x;
    const float cornerHeight = b.barBLTransform->sizeDelta.y;
    struct Case {
        int n;
        float side, corner;
    };
    for (const auto& c : {Case{3, 1152, 0}, Case{5, 1920, 0}, Case{6, 1920, 135}, Case{7, 1920, 270},
                          Case{9, 1920, 540}, Case{12, 1920, 540}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.n);
        BoardTestAccess::UpdateBlastUI(b, c.n);
        for (const auto& bar : {b.barLTransform, b.barRTransform}) {
            EXPECT_FLOAT_EQ(bar->sizeDelta.x, sideWidth);
            EXPECT_FLOAT_EQ(bar->sizeDelta.y, c.side);
        }
        for (const auto& bar : {b.barTLTransform, b.barTRTransform, b.barBLTransform, b.barBRTransform}) {
            EXPECT_FLOAT_EQ(bar->sizeDelta.x, c.corner);
            EXPECT_FLOAT_EQ(bar->sizeDelta.y, cornerHeight);
        }
    }
    for (const auto& bar : {b.barLTransform, b.barRTransform, b.barTLTransform, b.barTRTransform,
                            b.barBLTransform, b.barBRTransform})
        EXPECT_EQ(bar->node().GetComponent<engine::Image>()->color, first->GetColor()) << bar->node().name();
}

class BoardFit : public BoardRefill {
protected:
    float Edge() { return board().levelManager()->GetBoardInfo()->topEdge; }
    float HighestTop() {
        // A board without pieces gives this value, which passes a check against the edge but fails
        // the lower bound in the next test.
        float top = -1e9f;
        for (auto* p : pieces())
            top = std::max(top, p->node().position().y + PieceTemplates::kColliderRadius);
        return top;
    }
};

// The drawn edge follows the level's shapes: round pieces stand highest, small ones settle lower.
TEST_F(BoardFit, EachBoardIsDrawnUpToJustAboveThePileItsLevelsShapesMake) {
    const std::vector<std::pair<const char*, const char*>> mixes{
        {"PieceCircle", "PieceSquare"}, {"PieceCircle", "PieceHexagon"}, {"PieceStar", "PieceTriangle"}};
    for (const auto& [first, second] : mixes)
        for (const char* name : {"BoardClassic", "BoardFunnel", "BoardBowl"}) {
            SCOPED_TRACE(std::string(name) + " with " + first + " and " + second);
            SetUpLevels({{{"moves", 20},
                          {"boardShapeTemplate", name},
                          {"randomizeColors", false},
                          {"recipe", {Goal(first, 40, 0), Goal(second, 40, 1)}}}});
            RunFor(4);
            const float top = HighestTop();
            EXPECT_LT(top, Edge()) << "a resting piece stands out of the drawn board";
            // Two radii are one row of pieces, so the pile must end less than a row below the
            // edge.
            EXPECT_GT(top, Edge() - 2 * PieceTemplates::kColliderRadius)
                << "more than a row of the board stays empty";
            const auto* panel = board().levelManager()->GetBoardInfo()->node().FindChild("Panel");
            ASSERT_NE(panel, nullptr);
            const auto* picture = panel->GetComponent<engine::SpriteRenderer>();
            // The panel's position is its middle, so half its height leads to its top, 24 units
            // above the edge.
            EXPECT_NEAR(panel->localPosition().y + picture->size.y / 2, Edge() + 24, 0.01f)
                << "the picture ends at the edge, its rim and shadow above";
        }
}

TEST_F(BoardFit, ARefillStartsOutOfSightAboveTheTopEdgeAndFallsIntoView) {
    SetUpObstacleLevel(1000);
    RunFor(4);
    Remove(0, 16);
    BoardTestAccess::ReplenishBalls(board());
    const auto all = pieces();
    ASSERT_EQ(all.size(), 60u);
    for (size_t i = 44; i < all.size(); ++i) {
        // No frame has run since the refill, so the pieces are where it put them. Removing 16 left
        // 44, hence the new ones are at 44 to 59, and the lowest point of each is its centre minus
        // the radius.
        EXPECT_GE(all[i]->node().position().y - PieceTemplates::kColliderRadius, Edge())
            << all[i]->node().name();
        EXPECT_EQ(all[i]->mr->clipAbove, Edge()) << "drawn only below the edge";
    }
    RunFor(4);
    EXPECT_LT(HighestTop(), Edge());
}
