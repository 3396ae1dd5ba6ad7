/*
 * Checks how a level is set up: which record a level number plays, the goals, colours, moves and
 * board drawn for it, the pieces handed out afterwards, and what is stored or reported. The
 * LevelSetUp fixture owns the limits and the progression and passes both to a new manager at each
 * set-up, so what one set-up writes into a record is there for the next. LevelRestart adds real
 * scene loads and the helper that lives through them, which carries a restart or a chosen level
 * into the next set-up. Tests fix the stored level and the records first, then call InitLevel.
 */
#include "levels/LevelManager.h"

#include "LevelTestData.h"
#include "app/GameEventsManager.h"
#include "app/LevelNumber.h"
#include "levels/BoardInfo.h"
#include "levels/LevelManagerHelper.h"
#include "levels/TailDifficulty.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <limits>
#include <set>

using leveltest::Goal;
using leveltest::Progression;

namespace {

// A scene with the services the level set-up reports to and the board templates it clones.
class LevelSetUp : public ::testing::Test {
protected:
    // The app keeps its data in dir, so dir is declared before t: members are built in that order
    // and destroyed in reverse, and the folder exists for as long as the app does.
    LevelSetUp() : t(dir.path()) {
        t.Root("Events").AddComponent<GameEventsManager>(t.app().analytics());
        for (const char* name : {"BoardA", "BoardB"})
            t.app().templates().Register({name, [](engine::Node& root) {
                                              root.SetLocalPosition({5, -3, 0});
                                              root.AddComponent<BoardInfo>(60);
                                          }});
        levelsRoot = &t.Root("Level");
        // The parent sits away from the origin so that world and local placement of a cloned board
        // differ. With the parent at zero, the board placement test could not tell one from the
        // other.
        levelsRoot->SetPosition({100, 40, 0});
    }

    void SetStoredLevel(int level) { t.app().settings().SetInt("CurrentLevel", level); }

    // One game scene's worth of set-up: a fresh level manager on a fresh board node. The draws before
    // the level-number seed follow from wherever play left the generator; `played` stands for that.
    LevelManager& InitLevel(int played = 0) {
        // Zero means "leave the generator alone", not "seed it with 0", so a plain InitLevel()
        // continues from the state the code before it left.
        if (played) engine::Random::InitState(played);
        auto& board = t.app().sceneGraph().CreateNode("Board", levelsRoot);
        auto& manager = board.AddComponent<LevelManager>();
        // The set-up writes drawn shapes, goal counts and colours into the fixture's progression.
        // Tests read them back from progression.levels, and have to reset a field themselves when
        // they want it drawn again.
        manager.InitLevel(limits, progression);
        return manager;
    }

    // Reports without a level are skipped; the rest stay in the order they were sent, so back() is
    // the latest set-up.
    std::vector<std::string> ReportedLevels() {
        std::vector<std::string> levels;
        for (const auto& r : t.app().analytics().reports())
            if (r.level) levels.push_back(*r.level);
        return levels;
    }

    TempDir dir;
    TestApp t;
    engine::Node* levelsRoot = nullptr;
    RandomLevelGenerator limits;
    // Ten records, with the tail starting at index 4: levels 1 to 10 play indexes 0 to 9, and
    // later levels draw from indexes 4 to 9.
    LevelProgression progression = Progression(10, 4);
};

} // namespace

TEST(LevelManagerMoves, FactorTimesSumRoundsHalfToEvenThenClamps) {
    const RandomLevelGenerator limits;
    struct Case {
        int totalRequired;
        int sum;
        int expected;
    };
    // With 2 required, the results fit a factor of 0.25: 90 gives 22.5 and 70 gives 17.5, and both
    // go to the even neighbour, 22 and 18. Counts of 0, -2 and 6 share one result, 18 for a sum of
    // 100. A sum of 1000 is cut to the maximum of 24, and a sum of 0 is raised to the minimum of
    // 12.
    for (const auto c :
         {Case{2, 90, 22}, Case{2, 70, 18}, Case{1, 35, 12}, Case{4, 120, 18}, Case{6, 100, 18},
          Case{3, 100, 20}, Case{0, 100, 18}, Case{-2, 100, 18}, Case{1, 1000, 24}, Case{2, 0, 12}})
        EXPECT_EQ(LevelManager::ComputeMaxMoves(c.totalRequired, c.sum, limits), c.expected)
            << c.totalRequired << " x " << c.sum;
}

TEST_F(LevelSetUp, FirstStartPlaysRecordZeroAndReportsLevel1) {
    auto& manager = InitLevel();
    EXPECT_EQ(manager.GetCurrentLevel(), 1);
    EXPECT_EQ(manager.currentLevelInitialised, 1);
    EXPECT_EQ(manager.GetCurrentLevelIndex(), 0);
    EXPECT_EQ(ReportedLevels(), std::vector<std::string>{"Level1"});
}

TEST_F(LevelSetUp, AStoredNumberBelowOneIsPlayedAsLevelOne) {
    for (int stored : {0, -7}) {
        SetStoredLevel(stored);
        auto& manager = InitLevel();
        EXPECT_EQ(manager.GetCurrentLevel(), 1);
        EXPECT_EQ(manager.GetCurrentLevelIndex(), 0);
        EXPECT_TRUE(t.log().Contains("stored CurrentLevel " + std::to_string(stored) + " is below 1"));
        // The step up starts from the level being played, not from the stored number: after -7 the
        // next level is 2, not -6.
        manager.NextLevel();
        EXPECT_EQ(manager.GetCurrentLevel(), 2);
    }
}

TEST_F(LevelSetUp, TheReportedIdCarriesTheLevelNumberInDecimal) {
    progression = Progression(20, 4);
    SetStoredLevel(12);
    InitLevel();
    EXPECT_EQ(ReportedLevels(), std::vector<std::string>{"Level12"});
}

// A candidate list with one element makes the draw certain. Moves of -1 ask for the computed
// number, for example goals of 30, 30 and 30 with candidate 2 give 22. An authored number, 0
// included, is taken as it stands and is not clamped: 30 stays above the maximum of 24 and 0 stays
// below the minimum of 12.
TEST_F(LevelSetUp, MovesComeFromTheDrawnCandidateAndTheSumOfTheGoals) {
    struct Case {
        int candidate;
        std::vector<int> values;
        int moves;
        int expected;
    };
    const std::vector<Case> cases = {
        {2, {30, 30, 30}, -1, 22}, {2, {30, 20, 20}, -1, 18}, {1, {15, 10, 10}, -1, 12},
        {4, {40, 40, 40}, -1, 18}, {3, {8, 8, 8}, 30, 30},    {3, {8, 8, 8}, 0, 0},
    };
    for (const auto& c : cases) {
        limits.MaxRandomColoursAvailable = {c.candidate};
        auto& level = progression.levels[0];
        level.moves = c.moves;
        for (size_t i = 0; i < 3; ++i) level.recipe[i].value = c.values[i];
        auto& manager = InitLevel();
        EXPECT_EQ(manager.TotalRequired, c.candidate);
        EXPECT_EQ(manager.MaxMoves, c.expected) << "candidate " << c.candidate << ", moves " << c.moves;
        EXPECT_EQ(manager.required, (std::vector<int32_t>{c.values[0], c.values[1], c.values[2]}));
    }
}

// Both 0 and -1 count as "not authored". A drawn count is a number from 3 up to but not including
// 6, times 5, which gives 15, 20 or 25; 30 never appears because the upper limit is exclusive.
TEST_F(LevelSetUp, GoalCountsAreDrawnOnlyWhereNoneIsAuthored) {
    auto& recipe = progression.levels[0].recipe;
    recipe[0].value = 8;
    recipe[1].value = 0;
    recipe[2].value = -1;
    std::set<int32_t> drawn;
    for (int run = 0; run < 40; ++run) {
        // The previous set-up left its drawn counts in the recipe, where they would now pass for
        // authored ones, so both goals are cleared before each run.
        recipe[1].value = 0;
        recipe[2].value = -1;
        auto& manager = InitLevel(1000 + run);
        EXPECT_EQ(manager.required[0], 8);
        drawn.insert(manager.required[1]);
        drawn.insert(manager.required[2]);
    }
    EXPECT_EQ(drawn, (std::set<int32_t>{15, 20, 25}));
}

TEST_F(LevelSetUp, RandomColoursAreAllDifferentUntilTheColoursRunOut) {
    auto& level = progression.levels[0];
    InitLevel();
    const std::set<int32_t> three(level.usedColorIds.begin(), level.usedColorIds.end());
    EXPECT_EQ(three.size(), 3u);
    EXPECT_EQ(level.usedColorIds, (std::vector<int32_t>{level.recipe[0].colorId, level.recipe[1].colorId,
                                                        level.recipe[2].colorId}));

    // Seven goals share five colours. The first five must use each colour once; the sixth and
    // seventh can only repeat one, but still have to be valid ids from 0 to 4.
    level.recipe.resize(7, Goal(progression.availableShapes[3]));
    InitLevel();
    ASSERT_EQ(level.usedColorIds.size(), 7u);
    const std::set<int32_t> firstFive(level.usedColorIds.begin(), level.usedColorIds.begin() + 5);
    EXPECT_EQ(firstFive, (std::set<int32_t>{0, 1, 2, 3, 4}));
    for (int32_t id : level.usedColorIds) EXPECT_TRUE(id >= 0 && id < 5) << id;
}

TEST_F(LevelSetUp, AuthoredColoursStayWhenColoursAreNotRandomised) {
    auto& level = progression.levels[0];
    level.randomizeColors = false;
    // Two goals share colour 4 on purpose: the rule that colours differ applies to drawn colours
    // and must not touch authored ones.
    level.recipe[0].colorId = 4;
    level.recipe[1].colorId = 4;
    level.recipe[2].colorId = 1;
    InitLevel();
    EXPECT_EQ(level.usedColorIds, (std::vector<int32_t>{4, 4, 1}));
}

TEST_F(LevelSetUp, DrawnShapesAndCountsStayForTheRunWhileColoursAreDrawnAgain) {
    auto& level = progression.levels[0];
    level.usedShapeIDs = {1, 3};
    // A goal with no shape and a count of 0 leaves both to the draw, with shapes limited to pool
    // indexes 1 and 3. The first set-up fills them in, and later set-ups then find them as if
    // authored.
    level.recipe = {Goal(nullptr, 0), Goal(nullptr, 0)};
    InitLevel();
    const auto shapes = std::vector{level.recipe[0].shape, level.recipe[1].shape};
    const auto values = std::vector{level.recipe[0].value, level.recipe[1].value};
    for (const auto& shape : shapes)
        EXPECT_TRUE(shape == progression.availableShapes[1] || shape == progression.availableShapes[3]);

    std::set<std::vector<int32_t>> colourings;
    for (int run = 0; run < 20; ++run) {
        // A different seed for each run means a shape or count that was drawn again would almost
        // surely change in one of the 20 runs.
        InitLevel(1000 + run);
        EXPECT_EQ(level.recipe[0].shape, shapes[0]);
        EXPECT_EQ(level.recipe[1].shape, shapes[1]);
        EXPECT_EQ(level.recipe[0].value, values[0]);
        EXPECT_EQ(level.recipe[1].value, values[1]);
        colourings.insert(level.usedColorIds);
    }
    EXPECT_GT(colourings.size(), 1u) << "colours are drawn again at every set-up";
}

TEST_F(LevelSetUp, TheLevelNumberSeedsTheGeneratorJustBeforeTheCandidateDraw) {
    SetStoredLevel(7);
    InitLevel();
    // The reference generator repeats what the set-up should have done since seeding: seed with 7,
    // then one draw. If the next outputs match, nothing else was drawn after the seed. One extra
    // draw in the set-up would shift every piece that follows.
    engine::RandomGenerator reference;
    reference.Seed(7);
    reference.NextU32(); // the TotalRequired candidate
    EXPECT_EQ(engine::Random::Generator().NextU32(), reference.NextU32());
}

// The second set-up starts from a generator already moved on by the first one's pieces, so equal
// results depend on the seeding by level number. Fifteen pieces stay under the limit of 20, so
// none of them is the -1 of a spent limit.
TEST_F(LevelSetUp, TheSameLevelSetUpTwiceGivesTheSameMovesAndPieces) {
    SetStoredLevel(3);
    auto run = [&] {
        auto& manager = InitLevel();
        std::vector<int32_t> pieces;
        for (int i = 0; i < 15; ++i) pieces.push_back(manager.GetRecipeItem(false));
        return std::tuple{manager.TotalRequired, manager.MaxMoves, pieces};
    };
    const auto first = run();
    EXPECT_EQ(run(), first);
}

TEST_F(LevelSetUp, ThePieceLimitStopsEveryRequestForTheRestOfTheLevel) {
    auto& manager = InitLevel();
    for (int i = 0; i < 10; ++i) EXPECT_GE(manager.GetRecipeItem(i % 2 == 0), 0) << i;
    // A request that finds no obstacle goal returns -1 but still uses up a piece, which is how
    // these ten calls bring the counter from 10 to 20. The -1 results further down come from the
    // spent limit instead, and there the counter stands still.
    for (int i = 10; i < 20; ++i) EXPECT_EQ(manager.GetObstacleRecipeItem(), -1) << "no obstacle goal";
    EXPECT_EQ(manager.ballsCounter, 20);
    EXPECT_EQ(manager.GetRecipeItem(true), -1);
    EXPECT_EQ(manager.GetRecipeItem(false), -1);
    EXPECT_EQ(manager.GetObstacleRecipeItem(), -1);
    EXPECT_EQ(manager.ballsCounter, 20);

    EXPECT_EQ(leveltest::DrawsMadeBy([&] { manager.GetRecipeItem(false); }), 0)
        << "a spent limit draws nothing";
}

TEST_F(LevelSetUp, ObstaclePiecesCountForTheFirstObstacleGoal) {
    auto& level = progression.levels[0];
    level.recipe.insert(level.recipe.begin() + 1, Goal(progression.availableShapes[4], 6));
    auto& manager = InitLevel();
    EXPECT_EQ(manager.GetObstacleRecipeItem(), 1);
    // The obstacle request above took one of the 20 pieces, so the first 19 of these calls pick a
    // goal and the last 11 return -1.
    for (int i = 0; i < 30; ++i) EXPECT_NE(manager.GetRecipeItem(true), 1);
}

TEST_F(LevelSetUp, TheBoardIsClonedBesideTheLevelManagerWhereTheTemplatePlacesIt) {
    progression.levels[0].boardShapeTemplate = "BoardB";
    auto& manager = InitLevel();
    BoardInfo* info = manager.GetBoardInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->maxPieceCount, 60);
    const engine::Node& board = info->node();
    EXPECT_EQ(board.name(), "BoardB");
    EXPECT_EQ(board.parent(), levelsRoot) << "a sibling of the board controller's node";
    EXPECT_EQ(board.position(), (engine::Vec3{5, -3, 0})) << "the template's world placement is kept";
}

TEST_F(LevelSetUp, ALevelWithoutABoardDrawsOneFromThePool) {
    std::set<std::string> boards;
    for (int i = 0; i < 30; ++i) boards.insert(InitLevel(1000 + i).GetBoardInfo()->node().name());
    EXPECT_EQ(boards, (std::set<std::string>{"BoardA", "BoardB"}));
}

TEST_F(LevelSetUp, AnUnregisteredBoardTemplateIsLoggedAndLeavesNoBoard) {
    progression.levels[0].boardShapeTemplate = "BoardMissing";
    // A missing template is not fatal: the manager is still returned, with a null board, so
    // callers of GetBoardInfo have to allow for null.
    auto& manager = InitLevel();
    EXPECT_EQ(manager.GetBoardInfo(), nullptr);
    EXPECT_TRUE(t.log().Contains("board template \"BoardMissing\" is not registered"));
    EXPECT_EQ(ReportedLevels().size(), 1u) << "the rest of the set-up still runs";
}

TEST_F(LevelSetUp, NextLevelStoresAtOnceAndSurvivesANewRun) {
    SetStoredLevel(5);
    auto& manager = InitLevel();
    manager.NextLevel();
    manager.NextLevel();
    EXPECT_EQ(manager.GetCurrentLevel(), 7);
    // NextLevel moves the stored number on but leaves the level that was set up as it is; the new
    // number takes effect at the next InitLevel.
    EXPECT_EQ(manager.currentLevelInitialised, 5);

    // A second app opens the same folder while the first is still alive, so it can only see what
    // has already reached the disk.
    TestApp next(dir.path());
    auto& again = next.Root("Board").AddComponent<LevelManager>();
    EXPECT_EQ(again.GetCurrentLevel(), 7) << "flushed by NextLevel, not by the end of the run";
}

TEST_F(LevelSetUp, NextLevelStopsAtTheHighestLevelNumber) {
    constexpr int32_t top = LevelNumber::kHighest;
    constexpr int32_t intTop = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t stored, next;
    };
    // Numbers at or above the top all end at the top, so a stored number that is too high is
    // brought down by the next win. The largest int32_t is included because adding one to it
    // before the comparison would overflow.
    for (const auto& c :
         {Case{1, 2}, Case{top - 1, top}, Case{top, top}, Case{top + 1, top}, Case{intTop, top}}) {
        SetStoredLevel(c.stored);
        auto& manager = t.Root("Board").AddComponent<LevelManager>();
        manager.NextLevel();
        EXPECT_EQ(manager.GetCurrentLevel(), c.next) << c.stored;
    }
}

// A level past the records is one board whatever the run has drawn before it, and the levels past
// the records between them play the whole tail.
TEST_F(LevelSetUp, CatalogueLevelsPlayByNumberAndLaterOnesFromTheTail) {
    SetStoredLevel(10);
    EXPECT_EQ(InitLevel().GetCurrentLevelIndex(), 9);
    SetStoredLevel(11);
    // Twenty different generator states before the set-up must leave a single record in the set,
    // since the record depends on the level number and not on earlier play.
    std::set<int32_t> level11;
    for (int i = 0; i < 20; ++i) level11.insert(InitLevel(1000 + i).GetCurrentLevelIndex());
    EXPECT_EQ(level11.size(), 1u);
    std::set<int32_t> tail;
    for (int level = 11; level < 71; ++level) {
        SetStoredLevel(level);
        tail.insert(InitLevel(1000 + level).GetCurrentLevelIndex());
    }
    EXPECT_EQ(tail, (std::set<int32_t>{4, 5, 6, 7, 8, 9}));
}

// Past the records the levels get harder band by band up to the ceiling: a band's record comes from
// its own stretch of the tail, sliding from the tail's first records to its last, and asks for more
// goal pieces in a few more moves; crates, and the pieces of a board that is not refilled, stay.
TEST_F(LevelSetUp, LevelsPastTheRecordsAskMoreBandByBandUpToTheCeiling) {
    progression = Progression(40, 10);
    for (auto& level : progression.levels) {
        level.moves = 20;
        level.recipe = {Goal(progression.availableShapes[0], 50), Goal(progression.availableShapes[4], 6)};
    }
    // Record 39 is the one board that is not refilled, so it keeps 20 moves and a goal of 50 even
    // in the hardest bands. It lies in the last stretch, 30 to 39, and is singled out in the loop
    // below.
    progression.levels[39].shouldReplenish = false;
    struct Band {
        int first;
        int32_t fromRecord, toRecord;
        int32_t moves, goal;
    };
    const int kBand = TailDifficulty::kBandLevels;
    // Each stretch is ten records wide and starts five later per band: 10, 15, 20, and 30 four
    // bands on. The goal of 50 grows by 6 per band, so four bands on it is 50 + 24 = 74.
    // Neighbouring stretches overlap, so a raised goal must not be written back to its record, or
    // a later band would raise it a second time.
    const std::vector<Band> bands = {
        {41, 10, 19, 20, 50},
        {41 + kBand, 15, 24, 21, 56},
        {41 + 2 * kBand, 20, 29, 22, 62},
        {41 + 4 * kBand, 30, 39, 23, 74},
        {41 + 9 * kBand, 30, 39, 23, 74}, // past the ceiling, as hard as it
    };
    for (const Band& band : bands) {
        std::set<int32_t> records;
        for (int level = band.first; level < band.first + kBand; ++level) {
            SetStoredLevel(level);
            const LevelManager& manager = InitLevel();
            const int32_t record = manager.GetCurrentLevelIndex();
            records.insert(record);
            const bool refilled = record != 39;
            EXPECT_EQ(manager.MaxMoves, refilled ? band.moves : 20) << "level " << level;
            EXPECT_EQ(manager.required, (std::vector<int32_t>{refilled ? band.goal : 50, 6}))
                << "level " << level;
        }
        // The set is sorted, so its first and last elements are the lowest and highest record
        // drawn in the band.
        EXPECT_GE(*records.begin(), band.fromRecord) << "band from level " << band.first;
        EXPECT_LE(*records.rbegin(), band.toRecord) << "band from level " << band.first;
        EXPECT_GE(records.size(), 4u) << "band from level " << band.first << " draws from its whole stretch";
    }
    SetStoredLevel(40);
    EXPECT_EQ(InitLevel().MaxMoves, 20) << "the last record is played as authored";
}

// Scene reloads with the helper in the game scene, as the board controller restarts and wins levels.
class LevelRestart : public LevelSetUp {
protected:
    // Each load of this scene builds another helper. The first one moves to the persistent scene
    // and stays the instance; later ones find it there and do not replace it.
    LevelRestart() {
        t.app().scenes().Register({"Game", 1, [](engine::Scene& scene) {
                                       engine::Node& helper = scene.CreateRoot("Helper");
                                       helper.AddComponent<LevelManagerHelper>(helper.app().sceneGraph());
                                       engine::Node& events = scene.CreateRoot("Events");
                                       events.AddComponent<GameEventsManager>(events.app().analytics());
                                   }});
        LoadGameScene();
    }

    void LoadGameScene() {
        t.app().scenes().LoadScene(1);
        t.Frames(1);
        // The pointer has to be fetched again after each load, because the old one belongs to the
        // scene that was left. InitLevel hangs its boards under it.
        levelsRoot = &t.Root("Level");
    }

    int32_t PlayScene() { return InitLevel().GetCurrentLevelIndex(); }

    // The request is written to the helper before the load, since the helper outlives the scene
    // and the next set-up reads it there. The function returns void because ASSERT_NE needs that;
    // a failure leaves this function, not the calling test.
    void Restart(int32_t index) {
        LevelManagerHelper* helper = LevelManagerHelper::Instance();
        ASSERT_NE(helper, nullptr);
        helper->isRestarting = true;
        helper->currentLevelIndex = index;
        LoadGameScene();
    }

    size_t PersistentHelpers() {
        size_t count = 0;
        for (const auto* root : t.app().sceneGraph().persistentScene().GetRootNodes())
            if (root->GetComponent<LevelManagerHelper>()) ++count;
        return count;
    }
};

TEST_F(LevelRestart, ARestartedTailLevelReplaysItsRecordEveryTime) {
    SetStoredLevel(11);
    const int32_t first = PlayScene();
    for (int restart = 0; restart < 2; ++restart) {
        Restart(first);
        EXPECT_EQ(PlayScene(), first) << "restart " << restart;
        // The set-up clears the flag once it has used it, so each restart has to be asked for
        // anew.
        EXPECT_FALSE(LevelManagerHelper::Instance()->isRestarting);
    }
}

TEST_F(LevelRestart, ARestartOfACatalogueLevelIsConsumedAndTheTailStillDraws) {
    SetStoredLevel(3);
    Restart(2);
    EXPECT_EQ(PlayScene(), 2);
    EXPECT_FALSE(LevelManagerHelper::Instance()->isRestarting);
    std::set<int32_t> tail;
    // Eight wins take the stored number from 3 to 11, the first level past the ten records.
    for (int level = 3; level <= 10; ++level) InitLevel().NextLevel();
    for (int i = 0; i < 40; ++i) {
        LoadGameScene();
        engine::Random::InitState(1000 + i);
        tail.insert(PlayScene());
        // A further set-up in the same scene serves to win the level, so the 40 rounds play levels
        // 11 to 50.
        InitLevel().NextLevel();
    }
    EXPECT_EQ(tail, (std::set<int32_t>{4, 5, 6, 7, 8, 9}));
}

TEST_F(LevelRestart, TheFirstHelperSurvivesReloadsAndTheCopiesOfLaterScenesStayBehind) {
    LevelManagerHelper* first = LevelManagerHelper::Instance();
    ASSERT_NE(first, nullptr);
    t.log().Clear();
    LoadGameScene();
    LoadGameScene();
    EXPECT_EQ(LevelManagerHelper::Instance(), first);
    EXPECT_EQ(&first->node().scene(), &t.app().sceneGraph().persistentScene());
    EXPECT_EQ(PersistentHelpers(), 1u);
    EXPECT_EQ(t.log().Count("Trying to instantiate a second instance of singleton class LevelManagerHelper"),
              2);
}

TEST_F(LevelRestart, AChosenLevelPlaysInsteadOfTheStoredOneAndRejoinsItOnceCaughtUp) {
    struct Case {
        const char* what;
        int stored, chosen;
        bool keep;
        std::vector<int> playedAfterEachWin;
        int storedAtEnd;
    };
    // In the first case wins lead from 3 to 4, 5 and 6 while 5 is stored; the replay meets the
    // stored number at 5, and the next win moves both to 6. In the second, keepStoredProgress
    // leaves 2 stored while play goes on to 9, and RecordWin returns false and writes no stars.
    const std::vector<Case> cases{
        {"a replay from the map", 5, 3, false, {4, 5, 6}, 6},
        // A scripted run leaves the stored number alone however far it plays.
        {"--level past the stored one", 2, 7, true, {8, 9}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetStoredLevel(c.stored);
        LevelManagerHelper& helper = *LevelManagerHelper::Instance();
        helper.chosenLevel = c.chosen;
        helper.keepStoredProgress = c.keep;
        auto& manager = InitLevel();
        EXPECT_EQ(manager.currentLevelInitialised, c.chosen);
        EXPECT_EQ(ReportedLevels().back(), "Level" + std::to_string(c.chosen));
        for (const int next : c.playedAfterEachWin) {
            manager.NextLevel();
            EXPECT_EQ(manager.GetCurrentLevel(), next);
        }
        EXPECT_EQ(t.app().settings().GetInt("CurrentLevel", 1), c.storedAtEnd);
        EXPECT_EQ(manager.RecordWin(c.chosen, 3, 100), !c.keep);
        EXPECT_EQ(t.app().settings().HasKey("Stars_" + std::to_string(c.chosen)), !c.keep);
        // The same helper serves every case, so a choice left on it would carry over into later
        // set-ups.
        helper.chosenLevel = 0;
        helper.keepStoredProgress = false;
    }
}
