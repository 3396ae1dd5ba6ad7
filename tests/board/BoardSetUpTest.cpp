/*
 * Checks how a level record becomes a filled board: how many pieces are laid, where the fill
 * stops, which are obstacles, and whether the result repeats and comes to rest. The board tests
 * write their own levels through SetUpLevels and read the pieces back, using names such as B3_8,
 * column 3 of row 8, to see how far the fill got. The geometry test needs no scene and replays the
 * seeded random generator instead.
 */
#include "board/BoardScenario.h"
#include "board/ColourCounter.h"
#include "platform/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

#include <set>

namespace {

// Leaves randomizeColors out, unlike PlayLevel, so a test that needs fixed colours has to set it
// to false itself.
nlohmann::json RandomLevel(std::vector<nlohmann::json> recipe, bool obstacles = false, float percentage = 0) {
    return {{"moves", 20},
            {"boardShapeTemplate", "BoardClassic"},
            {"hasObstacles", obstacles},
            {"obstaclesPercentage", percentage},
            {"recipe", recipe}};
}

std::set<std::string> Names(const std::vector<Bubble*>& pieces) {
    std::set<std::string> names;
    for (auto* p : pieces) names.insert(p->node().name());
    return names;
}

} // namespace

TEST(BubbleGeometry, GetPositionDrawsXThenYWithinThreeUnits) {
    engine::Random::InitState(5);
    const float u1 = engine::Random::Value(), u2 = engine::Random::Value();
    engine::Random::InitState(5);
    // Reseeding replays the same two draws, so swapping x and y would show. Column 2 gives 100 - 2
    // * 50 = 0 and row 3 gives 800 - 3 * 50 = 650 before the draws are added.
    const engine::Vec3 p = Bubble::GetPosition(2, 3);
    EXPECT_FLOAT_EQ(p.x, 100 - 100 + 3 * u1);
    EXPECT_FLOAT_EQ(p.y, 800 - 150 + 3 * u2);
    EXPECT_FLOAT_EQ(p.z, 5);
    for (int i = 0; i < 50; ++i) {
        const engine::Vec3 q = Bubble::GetPosition(0, 0);
        EXPECT_GE(q.x, 100);
        EXPECT_LE(q.x, 103);
        EXPECT_GE(q.y, 800);
        EXPECT_LE(q.y, 803);
    }
}

class BoardSetUp : public BoardScenario {};

TEST_F(BoardSetUp, RandomFillStopsAtTheBoardCapacity) {
    SetUpLevels({RandomLevel({Goal("PieceCircle", 10), Goal("PieceSquare", 10)})});
    const auto placed = pieces();
    ASSERT_EQ(placed.size(), 60u);
    const auto names = Names(placed);
    // The fill goes row by row with seven columns: rows 0 to 7 hold 56 pieces, and the last four
    // are B0_8 to B3_8.
    EXPECT_TRUE(names.contains("B6_7"));
    EXPECT_TRUE(names.contains("B3_8"));
    EXPECT_FALSE(names.contains("B4_8"));
    EXPECT_EQ(board().level->text, "LEVEL 1");
}

TEST_F(BoardSetUp, RandomFillStopsWhenThePieceSupplyIsSpent) {
    auto limits = DefaultLimits();
    limits["BallsMaximum"] = 20;
    SetUpLevels({RandomLevel({Goal("PieceCircle", 10), Goal("PieceSquare", 10)})}, limits);
    const auto names = Names(pieces());
    // Two full rows make 14 and the other six end at B5_2. The set drops duplicates, so its size
    // also shows that the names differ.
    EXPECT_EQ(names.size(), 20u);
    EXPECT_TRUE(names.contains("B5_2"));
    EXPECT_FALSE(names.contains("B6_2"));
}

TEST_F(BoardSetUp, ObstacleShareOfTheFillIsNinePiecesOfSixty) {
    SetUpLevels({RandomLevel({Goal("PieceCircle", 10), Goal("PieceObstacle", 5), Goal("PieceSquare", 10)},
                             true, 15)});
    int obstacles = 0;
    for (auto* p : pieces()) obstacles += p->isSelectable ? 0 : 1;
    // The share is taken of the 60 pieces, 60 * 0.15 = 9, and not from the obstacle goal's value
    // of 5.
    EXPECT_EQ(obstacles, 9);
    for (auto* p : pieces()) {
        if (!p->isSelectable) {
            EXPECT_EQ(p->GetColor(), engine::Color::White());
        }
    }
}

TEST_F(BoardSetUp, StoredLevelTwelveShowsItsLabel) {
    std::vector<nlohmann::json> levels(12, RandomLevel({Goal("PieceCircle", 10)}));
    SetUpLevels(levels, DefaultLimits(), 7, 10, 12);
    EXPECT_EQ(board().level->text, "LEVEL 12");
}

TEST_F(BoardSetUp, SameLevelNumberGivesTheSameBoard) {
    auto describe = [this] {
        std::vector<std::string> out;
        for (auto* p : pieces())
            out.push_back(std::to_string(p->colourId()) + "/" + std::to_string(p->GetRecipeId()) + "@" +
                          std::to_string(p->node().localPosition().x) + "," +
                          std::to_string(p->node().localPosition().y));
        return out;
    };
    // Authored colours: drawn ones come before the level's seed and may differ between set-ups.
    auto level = RandomLevel({Goal("PieceCircle", 10, 2), Goal("PieceSquare", 10, 4)});
    level["randomizeColors"] = false;
    const std::vector<nlohmann::json> levels{level};
    SetUpLevels(levels);
    const auto first = describe();
    SetUpLevels(levels);
    EXPECT_EQ(describe(), first);
}

TEST_F(BoardSetUp, PiecesSettleInTheBoardAndFallAsleep) {
    SetUpLevels({RandomLevel({Goal("PieceCircle", 10), Goal("PieceSquare", 10)})});
    RunFor(8.0);
    int awake = 0;
    for (auto* p : pieces()) {
        const engine::Vec3 at = p->node().position();
        EXPECT_GT(at.y, 290) << p->node().name();
        EXPECT_GT(at.x, -230) << p->node().name();
        EXPECT_LT(at.x, 132) << p->node().name();
        awake += p->rigi->IsSleeping() ? 0 : 1;
    }
    EXPECT_EQ(awake, 0) << "a settled board must be allowed to sleep";
}

TEST_F(BoardSetUp, InputIsIgnoredWhileTheTapDialogShows) {
    SetUpLevels({RandomLevel({Goal("PieceCircle", 10)})});
    RunFor(2.5);
    Freeze();
    auto all = pieces();
    // The two pieces are 40 apart, a squared distance of 1600 and close enough to link, so it is
    // the dialog that keeps the drag from counting as a move.
    Place(*all[0], -100, 400);
    Place(*all[1], -60, 400);
    Drag({all[0], all[1]});
    RunFor(0.5);
    EXPECT_EQ(board().movesLeft(), 20);
    EXPECT_EQ(pieces().size(), 60u);
}
