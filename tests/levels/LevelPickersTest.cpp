/*
 * Checks the random pickers of a progression and a level record: how many draws each makes, which
 * element a draw selects, which results are possible, and what comes back when there is nothing to
 * pick from. The draw counts matter as much as the results, because set-up and play share one
 * generator, and a picker that drew more or fewer times would change everything drawn after it.
 * Some tests compare with the first draw from a fixed seed, others collect results over many
 * seeds. The last test pins the defaults that new records start with.
 */
#include "LevelTestData.h"
#include "levels/LevelProgression.h"
#include "levels/RandomLevelGenerator.h"
#include "rules/BoardRules.h"

#include <gtest/gtest.h>
#include <set>

using leveltest::DrawsMadeBy;
using leveltest::FirstDraw;
using leveltest::Goal;
using leveltest::Progression;
using leveltest::Shape;

namespace {

// A recipe of three goals whose first goal is the obstacle goal.
LevelData ObstacleFirst(const LevelProgression& p) {
    LevelData level;
    // Pool index 4 holds the obstacle shape. Putting it first makes a goal's position in the
    // recipe differ from its position among the plain goals, so a picker that mixes up the two is
    // caught.
    level.recipe = {Goal(p.availableShapes[4]), Goal(p.availableShapes[0]), Goal(p.availableShapes[1])};
    return level;
}

// Collects what a picker can return over 200 fixed seeds. The result is the same on every run, and
// with at most five possible values, 200 tries are ample for each to turn up, so tests can compare
// whole sets rather than just check membership.
template <class F> std::set<int32_t> Outcomes(F draw) {
    std::set<int32_t> seen;
    for (int seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        seen.insert(draw());
    }
    return seen;
}

} // namespace

TEST(LevelPickers, EachPickerMakesExactlyTheDrawsListed) {
    const LevelProgression p = Progression(1);
    const LevelData plain = p.levels[0];
    const LevelData obstacleFirst = ObstacleFirst(p);
    struct Case {
        const char* picker;
        std::function<void()> call;
        int draws;
    };
    // An empty list and a list of one still cost one draw, though the latter leaves nothing to
    // choose. That keeps the generator in step whatever the length of the list. The two obstacle
    // look-ups search in order and draw nothing.
    const std::vector<Case> cases = {
        {"GetRandomColorId, empty list", [&] { p.GetRandomColorId({}); }, 1},
        {"GetRandomColorId, one element", [&] { p.GetRandomColorId({3}); }, 1},
        {"GetRandomColorId, three elements",
         [&] {
             p.GetRandomColorId({0, 2, 4});
         },
         1},
        {"GetRandomColor",
         [&] {
             p.GetRandomColor({1, 2});
         },
         1},
        {"GetRandomShape, empty list", [&] { p.GetRandomShape({}); }, 1},
        {"GetRandomShape, two indexes",
         [&] {
             p.GetRandomShape({2, 3});
         },
         1},
        {"GetRandomBGColor", [&] { p.GetRandomBGColor(); }, 1},
        {"GetRandomBoardTemplate", [&] { p.GetRandomBoardTemplate(); }, 1},
        {"GetObstacleTemplate", [&] { p.GetObstacleTemplate(); }, 0},
        {"GetRandomShapeTemplate", [&] { plain.GetRandomShapeTemplate(); }, 1},
        {"GetRandomRecipeId(false)", [&] { obstacleFirst.GetRandomRecipeId(false); }, 1},
        {"GetRandomRecipeId(true)", [&] { obstacleFirst.GetRandomRecipeId(true); }, 1},
        {"GetObstacleRecipeId", [&] { obstacleFirst.GetObstacleRecipeId(); }, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(DrawsMadeBy(c.call), c.draws) << c.picker;
}

TEST(LevelPickers, TheDrawIndexesTheListInUse) {
    const LevelProgression p = Progression(1);
    const LevelData obstacleFirst = ObstacleFirst(p);
    // The seed is set again before each call so that every picker is judged on the first draw
    // after it.
    engine::Random::InitState(leveltest::kSeed);
    EXPECT_EQ(p.GetRandomColorId({7, 8, 9}), (std::vector<int32_t>{7, 8, 9}[FirstDraw(3)]));
    engine::Random::InitState(leveltest::kSeed);
    EXPECT_EQ(p.GetRandomColorId({}), FirstDraw(5));
    engine::Random::InitState(leveltest::kSeed);
    EXPECT_EQ(p.GetRandomColor({}), p.shapeColors[FirstDraw(5)]);
    engine::Random::InitState(leveltest::kSeed);
    // The draw picks a position in the list of allowed indexes, not in the pool: with {2, 3}, a
    // draw of 0 gives shape 2 and a draw of 1 gives shape 3.
    EXPECT_EQ(p.GetRandomShape({2, 3}), p.availableShapes[2 + FirstDraw(2)]);
    engine::Random::InitState(leveltest::kSeed);
    EXPECT_EQ(p.GetRandomShape({}), p.availableShapes[FirstDraw(5)]);
    engine::Random::InitState(leveltest::kSeed);
    EXPECT_EQ(p.GetRandomBGColor(), p.BgColors[FirstDraw(2)]);
    engine::Random::InitState(leveltest::kSeed);
    EXPECT_EQ(p.GetRandomBoardTemplate(), p.availableBoardTemplates[FirstDraw(2)]);
    engine::Random::InitState(leveltest::kSeed);
    // With obstacles blocked, the draw ranges over the two plain goals and the result is turned
    // back into a recipe index, hence 1 plus a draw from two. Drawing from all three and trying
    // again on an obstacle would fail here and make the number of draws vary.
    EXPECT_EQ(obstacleFirst.GetRandomRecipeId(true), 1 + FirstDraw(2));
    engine::Random::InitState(leveltest::kSeed);
    EXPECT_EQ(obstacleFirst.GetRandomRecipeId(false), FirstDraw(3));
    engine::Random::InitState(leveltest::kSeed);
    EXPECT_EQ(obstacleFirst.GetRandomShapeTemplate(),
              (std::vector<std::string>{"PieceObstacle", "PieceCircle", "PieceSquare"}[FirstDraw(3)]));
}

TEST(LevelPickers, ColourIdsComeFromTheGivenListOrFromAllColours) {
    const LevelProgression p = Progression(1);
    // A named list rather than a temporary, so the test can see whether the fallback to all
    // colours filled in the caller's own list.
    std::vector<int32_t> none;
    EXPECT_EQ(Outcomes([&] { return p.GetRandomColorId(none); }), (std::set<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(none.empty()) << "the caller's list is not changed";
    EXPECT_EQ(Outcomes([&] { return p.GetRandomColorId({3}); }), std::set<int32_t>{3});
    EXPECT_EQ(Outcomes([&] { return p.GetRandomColorId({1, 4}); }), (std::set<int32_t>{1, 4}));
}

TEST(LevelPickers, ShapesComeFromTheAllowedIndexesOrTheWholePoolObstacleIncluded) {
    const LevelProgression p = Progression(1);
    // Shapes are matched by pointer, so a picker has to return the pool's own object. A copy or a
    // null shape would give -1 and show up in the set.
    auto index = [&](const std::shared_ptr<const ShapeDefinition>& s) {
        for (size_t i = 0; i < p.availableShapes.size(); ++i)
            if (p.availableShapes[i] == s) return static_cast<int32_t>(i);
        return -1;
    };
    EXPECT_EQ(Outcomes([&] { return index(p.GetRandomShape({})); }), (std::set<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Outcomes([&] { return index(p.GetRandomShape({2, 3})); }), (std::set<int32_t>{2, 3}));
}

TEST(LevelPickers, RecipeIdsSkipObstacleGoalsOnlyWhenBlocked) {
    const LevelProgression p = Progression(1);
    const LevelData obstacleFirst = ObstacleFirst(p);
    EXPECT_EQ(Outcomes([&] { return obstacleFirst.GetRandomRecipeId(true); }), (std::set<int32_t>{1, 2}));
    EXPECT_EQ(Outcomes([&] { return obstacleFirst.GetRandomRecipeId(false); }), (std::set<int32_t>{0, 1, 2}));
    EXPECT_EQ(obstacleFirst.GetObstacleRecipeId(), 0);

    const LevelData plain = p.levels[0];
    EXPECT_EQ(plain.GetObstacleRecipeId(), -1);
    // Without obstacle goals, blocking them removes nothing, so both calls reach the same recipe
    // indexes.
    EXPECT_EQ(Outcomes([&] { return plain.GetRandomRecipeId(true); }),
              Outcomes([&] { return plain.GetRandomRecipeId(false); }));
}

TEST(LevelPickers, ObstacleTemplateIsTheFirstObstacleShapeOfThePool) {
    LevelProgression p = Progression(1);
    EXPECT_EQ(p.GetObstacleTemplate(), "PieceObstacle");
    // The new shape goes in at index 1, ahead of the obstacle shape already in the pool, so pool
    // order decides which one is returned.
    p.availableShapes.insert(p.availableShapes.begin() + 1, Shape("StoneObstacleBig"));
    EXPECT_EQ(p.GetObstacleTemplate(), "StoneObstacleBig");
    p.availableShapes = {Shape("PieceCircle"), Shape("Pieceobstacle")};
    EXPECT_EQ(p.GetObstacleTemplate(), std::nullopt);
}

TEST(LevelPickers, TheObstacleRuleIsACaseSensitiveSubstringOfTheTemplateName) {
    struct Case {
        const char* name;
        bool obstacle;
    };
    for (const auto c : {Case{"PieceObstacle", true}, Case{"MyObstacleBig", true}, Case{"Obstacle", true},
                         Case{"Pieceobstacle", false}, Case{"OBSTACLE", false}, Case{"PieceCircle", false}}) {
        // The board rule and the goal's own check are tested on the same names because they must
        // agree: if they differed, a goal could count as an obstacle in one place and as a plain
        // piece in another.
        EXPECT_EQ(BoardRules::IsObstacleTemplate(c.name), c.obstacle) << c.name;
        EXPECT_EQ(Goal(Shape(c.name)).IsObstacleGoal(), c.obstacle) << c.name;
    }
    EXPECT_FALSE(Requirement{}.IsObstacleGoal()) << "a goal without a shape is not an obstacle goal";
}

// Ids and indexes report "none" as -1, shapes as null and template names as an empty string.
// Callers have to test for these before using a result as an index.
TEST(LevelPickers, EmptyPoolsGiveNoneInsteadOfReadingOutsideThem) {
    const LevelProgression empty;
    LevelData noGoals;
    EXPECT_EQ(empty.GetRandomColorId({}), -1);
    EXPECT_EQ(empty.GetRandomShape({}), nullptr);
    EXPECT_EQ(empty.GetRandomBoardTemplate(), "");
    EXPECT_EQ(noGoals.GetRandomRecipeId(false), -1);
    EXPECT_EQ(noGoals.GetRandomRecipeId(true), -1);
    EXPECT_EQ(noGoals.GetRandomShapeTemplate(), "");
    const LevelProgression p = Progression(1);
    // The list has a single entry, so index 9 is sure to be chosen, and it lies outside the pool
    // of five shapes.
    EXPECT_EQ(p.GetRandomShape({9}), nullptr) << "an index past the pool";
    const LevelData onlyObstacles = [&] {
        LevelData level;
        level.recipe = {Goal(p.availableShapes[4])};
        return level;
    }();
    EXPECT_EQ(onlyObstacles.GetRandomRecipeId(true), -1);
}

TEST(LevelRecords, NewRecordsHoldTheirDefaults) {
    const RandomLevelGenerator limits;
    // Repeats act as weights, since one element of the list is drawn: of the 11 entries four are
    // 4, three are 3, and 2 and 1 come twice each, so 4 is drawn about 36 percent of the time.
    EXPECT_EQ(limits.MaxRandomColoursAvailable, (std::vector<int32_t>{4, 4, 4, 4, 3, 3, 3, 2, 2, 1, 1}));
    EXPECT_EQ(limits.BallsColours, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(limits.EachColourMinimumRequired, 3);
    EXPECT_EQ(limits.EachColourMaximumRequired, 6);
    EXPECT_EQ(limits.EachColourMultiplier, 5);
    EXPECT_EQ(limits.MovesMinimum, 12);
    EXPECT_EQ(limits.MovesMaximum, 24);
    EXPECT_EQ(limits.BallsMaximum, 20);

    const LevelData level;
    EXPECT_FALSE(level.levelGrid.has_value());
    EXPECT_TRUE(level.shouldReplenish);
    EXPECT_TRUE(level.randomizeColors);
    EXPECT_TRUE(level.recipe.empty());
    EXPECT_TRUE(level.usedShapeIDs.empty());
    EXPECT_FALSE(level.boardShapeTemplate.has_value());
    EXPECT_FALSE(level.hasObstacles);
    EXPECT_EQ(level.obstaclesPercentage, 0.0f);
    // The default is -1 rather than 0 because 0 is a valid authored number of moves; -1 asks the
    // set-up to compute it.
    EXPECT_EQ(level.moves, -1);
    EXPECT_TRUE(level.usedColorIds.empty());

    const Requirement goal;
    EXPECT_EQ(goal.colorId, -1);
    EXPECT_EQ(goal.shape, nullptr);
    EXPECT_EQ(goal.value, -1);
}
