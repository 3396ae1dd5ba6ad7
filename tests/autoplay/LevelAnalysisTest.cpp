// The analysis report from plays made up by hand: what each figure counts.
#include "autoplay/LevelAnalysis.h"

#include "support/TestApp.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

LevelPlay::Result Play(const char* persona, uint32_t seed, std::vector<std::string> tries, int moveLimit = 10,
                       int movesLeft = 0, std::vector<int> goalsLeft = {}) {
    LevelPlay::Result r;
    r.level = 3;
    r.seed = seed;
    r.persona = persona;
    r.tryEndings = std::move(tries);
    r.ending = r.tryEndings.back();
    r.goalPiecesLeft = goalsLeft.empty() ? std::vector<int>(r.tryEndings.size(), 0) : std::move(goalsLeft);
    r.moveLimit = moveLimit;
    r.movesLeft = movesLeft;
    r.movesUsed = moveLimit - movesLeft;
    return r;
}

} // namespace

TEST(LevelAnalysis, TheWilsonIntervalStaysInsideZeroToOneAndNarrowsWithPlays) {
    struct Case {
        int wins, n;
        double low, high;
    };
    for (const Case c : {Case{0, 10, 0.0, 0.2775}, Case{5, 10, 0.2366, 0.7634}, Case{10, 10, 0.7225, 1.0},
                         Case{50, 100, 0.4038, 0.5962}}) {
        const auto [low, high] = LevelAnalysis::WilsonInterval(c.wins, c.n);
        EXPECT_NEAR(low, c.low, 1e-4) << c.wins << " of " << c.n;
        EXPECT_NEAR(high, c.high, 1e-4) << c.wins << " of " << c.n;
    }
}

TEST(LevelAnalysis, TheReportCountsEachPersonasWinsTriesAndWhatLossesLeft) {
    LevelAnalysis::Options options;
    options.first = options.last = 3;
    options.personas = {"greedy", "learner", "random", "goal-seeker"};
    const std::vector<LevelPlay::Result> plays{
        // Greedy in seed order: won, lost, lost, won, lost: first wins after 1 and 3 plays, 1 play since.
        Play("greedy", 1, {"won"}, 10, 4), Play("greedy", 2, {"outOfMoves"}, 10, 0, {5}),
        Play("greedy", 3, {"outOfMoves"}, 10, 0, {7}), Play("greedy", 4, {"won"}, 10, 2),
        Play("greedy", 5, {"noValidMoves"}, 10, 3, {3}),
        // The learner wins at the second try, at the first, and not in three.
        Play("learner", 1, {"outOfMoves", "won"}, 10, 1, {4, 0}), Play("learner", 2, {"won"}, 10, 5),
        Play("learner", 3, {"outOfMoves", "outOfMoves", "outOfMoves"}, 10, 0, {6, 2, 1}),
        Play("random", 1, {"outOfMoves"}, 10, 0, {40}), Play("goal-seeker", 1, {"won"}, 10, 6),
        Play("goal-seeker", 2, {"won"}, 12, 3)};
    const auto report = LevelAnalysis::Report(options, plays);
    const auto& level = report["levels"][0];
    const auto& greedy = level["personas"]["greedy"];
    EXPECT_EQ(greedy["winRate"], 0.4);
    EXPECT_EQ(greedy["interval"], (nlohmann::json{0.118, 0.769}));
    EXPECT_EQ(greedy["triesToFirstWin"]["mean"], 2);
    EXPECT_EQ(greedy["triesToFirstWin"]["unwonTries"], 1);
    EXPECT_EQ(greedy["goalPiecesLeftWhenLost"]["mean"], 5);
    EXPECT_EQ(greedy["goalPiecesLeftWhenLost"]["losses"], 3);
    const auto& learner = level["personas"]["learner"];
    EXPECT_EQ(learner["winRate"], 0.333) << "the first try is the one a player makes unprepared";
    EXPECT_EQ(learner["passRate"], 0.667);
    EXPECT_EQ(learner["triesToFirstWin"]["mean"], 1.5);
    EXPECT_EQ(learner["triesToFirstWin"]["unwonTries"], 1);
    EXPECT_EQ(learner["goalPiecesLeftWhenLost"]["mean"], 3.25);
    // The population leaves the random player out: greedy, learner and goal-seeker, 10 plays.
    EXPECT_EQ(level["plays"], 10);
    EXPECT_EQ(level["winRate"], 0.5);
    EXPECT_EQ(level["passRate"], 0.6);
    EXPECT_EQ(level["personas"]["random"]["plays"], 1);
    EXPECT_EQ(level["bestPlay"]["movesToSpare"]["mean"], 4.5);
    EXPECT_EQ(level["bestPlay"]["leastToSpare"], 3);
    // Plays that met different limits say so, and every win finds its place in the histogram.
    EXPECT_EQ(level["moveLimits"], (nlohmann::json{10, 12}));
    EXPECT_EQ(level["personas"]["goal-seeker"]["winsByMovesUsed"].size(), 13u);
    EXPECT_EQ(level["personas"]["goal-seeker"]["winsByMovesUsed"][9], 1);
    EXPECT_FALSE(level["personas"]["greedy"].contains("moveLimits"));
}

// Each play runs in a process of its own where one can start, and in place where none can (a browser
// build): either way every play is played and counted.
TEST(LevelAnalysis, EveryPlayOfEveryPersonaIsPlayedAndReported) {
    TempDir dir;
    LevelAnalysis::Options options;
    options.plays = 2;
    options.personas = {"greedy", "random"};
    options.assetsDir = TestApp::Config({}).assetsDir;
    options.reportFile = dir.path() / "report.json";
    std::ostringstream out, err;
    ASSERT_EQ(LevelAnalysis::Run(options, out, err, false), 0) << err.str();
    std::ifstream in(options.reportFile);
    const nlohmann::json report = nlohmann::json::parse(in);
    EXPECT_EQ(report["plays"], 4);
    for (const char* persona : {"greedy", "random"})
        EXPECT_EQ(report["levels"][0]["personas"][persona]["plays"], 2) << persona;
}
