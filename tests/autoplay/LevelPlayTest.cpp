// Whole plays of shipped levels by the built-in player, headless.
#include "autoplay/LevelPlay.h"

#include "autoplay/LearningPlayer.h"
#include "autoplay/LevelAnalysis.h"
#include "autoplay/NoisyPlayer.h"
#include "autoplay/Persona.h"
#include "board/BoardScenario.h"
#include "board/ColourCounter.h"
#include "platform/ui/Text.h"
#include "shell/LessonCoach.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace {

LevelPlay Player() {
    LevelPlay play;
    play.assetsDir = TestApp::Config({}).assetsDir;
    play.skill = 0.75;
    return play;
}

BubbleShooterLogic* Board(engine::Application& app) {
    for (engine::Node* root : app.scenes().GetActiveScene().GetRootNodes())
        if (auto* b = root->GetComponent<BubbleShooterLogic>()) return b;
    return nullptr;
}

} // namespace

// A plain board, a grid with an obstacle goal, blast pieces, and two boards without refill whose
// last pieces rest about a picture's width apart: a hair more, which the board does not join, and
// a hair less, which it does.
TEST(LevelPlay, ThePlayerOnlyChoosesLegalChainsAndEveryLiftIsAMove) {
    for (const auto& [level, seed] : {std::pair{1, 11u}, {7, 11u}, {18, 11u}, {22, 22126u}, {36, 36092u}}) {
        const LevelPlay::Result r = Player().Play(level, seed);
        EXPECT_EQ(r.broken, "") << level;
        EXPECT_NE(r.ending, "") << level;
        EXPECT_GT(r.chains, 0) << level;
        EXPECT_EQ(r.illegalChains, 0) << level;
        EXPECT_EQ(r.emptyReleases, 0) << level;
    }
}

// An obstacle goal on a grid, played by every persona through the same finger.
TEST(LevelPlay, EveryPersonaPlaysALevelToAnEndWithLegalChains) {
    for (const auto& persona : Persona::PopulationNames()) {
        LevelPlay play = Player();
        play.persona = persona;
        const LevelPlay::Result r = play.Play(7, 11);
        EXPECT_EQ(r.broken, "") << persona;
        EXPECT_NE(r.ending, "") << persona;
        EXPECT_EQ(r.persona, persona);
        EXPECT_GT(r.chains, 0) << persona;
        EXPECT_EQ(r.illegalChains, 0) << persona;
    }
    LevelPlay play = Player();
    play.persona = "grumpy";
    EXPECT_NE(play.Play(7, 11).broken.find("no persona is called 'grumpy'"), std::string::npos);
}

// A board the noisy player loses at its first try: the learner presses Retry and plays it again.
TEST(LevelPlay, TheLearnerRetriesALostBoardInTheSameGame) {
    LevelPlay noisy = Player();
    noisy.persona = NoisyPlayer::kName;
    const LevelPlay::Result first = noisy.Play(26, 26001);
    ASSERT_NE(first.ending, "won") << "the board must be lost at the first try to show a retry";
    LevelPlay learner = Player();
    learner.persona = LearningPlayer::kName;
    const LevelPlay::Result r = learner.Play(26, 26001);
    EXPECT_EQ(r.broken, "");
    ASSERT_GE(r.tryEndings.size(), 2u);
    ASSERT_LE(r.tryEndings.size(), static_cast<size_t>(LearningPlayer::kTries));
    EXPECT_EQ(r.tryEndings.front(), first.ending) << "its first try is the noisy player's";
    EXPECT_EQ(r.goalPiecesLeft.front(), first.goalPiecesLeft.front());
    for (size_t i = 0; i + 1 < r.tryEndings.size(); ++i) EXPECT_NE(r.tryEndings[i], "won") << "try " << i + 1;
    EXPECT_EQ(r.ending, r.tryEndings.back());
    EXPECT_EQ(r.goalPiecesLeft.size(), r.tryEndings.size());
    EXPECT_EQ(r.illegalChains, 0);
}

TEST(LevelPlay, TheSameSeedPlaysTheSameWay) {
    LevelPlay play = Player();
    play.skill = 0.5;
    auto a = play.Play(2, 5).ToJson(), b = play.Play(2, 5).ToJson(), c = play.Play(2, 6).ToJson();
    for (auto* r : {&a, &b, &c}) r->erase("cpuSeconds");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(LevelPlay, ABrokenRuleStopsThePlayNamingLevelSeedAndFrame) {
    struct Case {
        const char* broken;
        std::function<void(BubbleShooterLogic&)> breakIt;
    };
    const Case cases[] = {
        {"moves below 0 (-1)", [](BubbleShooterLogic& b) { BoardTestAccess::SetMoves(b, -1); }},
        {"outside the board at (900.0, 500.0)",
         [](BubbleShooterLogic& b) {
             b.pieces().front()->node().SetPosition({900, 500, 5});
         }},
        {"goal counter 0 shows 99 left", [](BubbleShooterLogic& b) { b.Counters[0]->counter->text = "99"; }},
        {"both end dialogs were shown",
         [](BubbleShooterLogic& b) {
             b.YouWonDialog->SetActive(true);
             b.GameOverDialog->SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        LevelPlay play = Player();
        play.afterFrame = [&](engine::Application& app, int64_t frame) {
            if (frame == 400) c.breakIt(*Board(app));
        };
        const LevelPlay::Result r = play.Play(1, 3);
        EXPECT_EQ(r.frames, 400) << c.broken;
        EXPECT_NE(r.broken.find("level 1, seed 3, frame 400: "), std::string::npos) << r.broken;
        EXPECT_NE(r.broken.find(c.broken), std::string::npos) << r.broken;
    }
}

// The greedy shooter in the aim-and-shoot scene: it plays through the pointer to an end, and a good
// share of its shots take a group (some have no group of the ball's colour in reach at all).
TEST(LevelPlay, TheShooterPlaysAShootingLevelToAnEndAndItsShotsTakeGroups) {
    LevelPlay play = Player();
    play.scene = "shooter";
    const LevelPlay::Result r = play.Play(1, 1001);
    EXPECT_EQ(r.broken, "");
    EXPECT_NE(r.ending, "");
    EXPECT_GT(r.movesUsed, 0);
    EXPECT_GE(r.chains * 3, r.movesUsed) << "a shot aimed by its line takes what the line ends on";
}

// By keys the player walks the cursor to each chain's first piece, holds Space and adds the rest with
// the arrows; a chain it cannot walk all of it lets go of as far as it got.
TEST(LevelPlay, ByKeysThePlayerWinsLevelOneWithChainsAsLongAsByThePointer) {
    LevelPlay keys = Player();
    keys.byKeys = true;
    const LevelPlay::Result r = keys.Play(1, 11);
    EXPECT_EQ(r.broken, "");
    EXPECT_EQ(r.ending, "won");
    EXPECT_GT(r.chains, 0);
    EXPECT_EQ(r.emptyReleases, 0) << "every Space let go of makes a move";
    const LevelPlay::Result pointer = Player().Play(1, 11);
    EXPECT_GT(double(r.chainPieces) / r.chains, 0.8 * double(pointer.chainPieces) / pointer.chains)
        << "the arrows reach most of what a drag takes";
}

TEST(LevelAnalysisReport, SaysWhatThePlayerPlayedWith) {
    LevelAnalysis::Options options;
    EXPECT_EQ(LevelAnalysis::Report(options, {})["input"], "pointer");
    options.byKeys = true;
    EXPECT_EQ(LevelAnalysis::Report(options, {})["input"], "keys");
}

// The analysis plays without lessons unless it asks for them; then level 1 teaches its chain (and the
// blasts, as such chains come up) and the win its stars, by either hand, and the player still wins.
TEST(LevelPlay, TheLessonsShowInAPlayOnlyWhenItAsksForTheTutorial) {
    for (const bool byKeys : {false, true})
        for (const bool tutorial : {false, true}) {
            SCOPED_TRACE(std::string(byKeys ? "keys" : "pointer") + (tutorial ? ", tutorial" : ""));
            LevelPlay play = Player();
            play.byKeys = byKeys;
            play.tutorial = tutorial;
            std::set<Lesson> shown;
            play.afterFrame = [&](engine::Application&, int64_t) {
                if (const LessonCoach* coach = LessonCoach::Instance())
                    if (const auto lesson = coach->onShow()) shown.insert(*lesson);
            };
            const LevelPlay::Result r = play.Play(1, 11);
            EXPECT_EQ(r.broken, "");
            EXPECT_EQ(r.ending, "won");
            EXPECT_EQ(shown.contains(Lesson::Chain), tutorial);
            EXPECT_EQ(shown.contains(Lesson::Stars), tutorial);
            EXPECT_TRUE(tutorial || shown.empty());
        }
    LevelAnalysis::Options options;
    EXPECT_EQ(LevelAnalysis::Report(options, {})["tutorial"], false);
    options.tutorial = true;
    EXPECT_EQ(LevelAnalysis::Report(options, {})["tutorial"], true)
        << "the report says the plays were taught";
}
