// The lessons, as a new player meets them: each once, as its moment first comes, never in the way.
#include "board/BoardCursor.h"
#include "board/BoardScenario.h"
#include "board/BoardStateDump.h"
#include "board/WinBonus.h"
#include "platform/Settings.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GameShell.h"
#include "shell/GameStateDump.h"
#include "shell/LessonBook.h"
#include "shell/LessonCoach.h"
#include "ui/ScreenTexts.h"

#include <string>
#include <vector>

namespace {

// Plays levels with the lessons switched on and checks which lesson the coach shows, its prompt,
// the pieces it points at and when the lesson is stored as taught. WithLessons is called before
// SetUpLevels, and a lesson comes only after the start dialog has gone. A test brings the moment
// about, by placing pieces or winning, waits for the lesson, then ends it by letting the reading
// time pass or by making a move. Lessons already stored stay away on a later start.
constexpr int kRed = 0;

class Lessons : public BoardScenario {
protected:
    LessonCoach& coach() { return *LessonCoach::Instance(); }
    std::optional<Lesson> shown() { return coach().onShow(); }
    std::string prompt() { return coach().prompt->text; }
    nlohmann::json dumped() { return GameStateDump::State(app())["lesson"]; }
    // Opens the settings file afresh instead of asking the running app, so it sees what has been
    // written out. -1 stands for a lesson that is not stored.
    int Stored(Lesson lesson) {
        return engine::Settings(app().settings().file()).GetInt(LessonBook::Key(lesson), -1);
    }
    // The wait can also end by its time limit, so the lesson is compared once more for the result.
    bool WaitFor(Lesson lesson, double seconds = 8.0) {
        RunUntil([&] { return shown() == lesson; }, seconds);
        return shown() == lesson;
    }
    // A copy of the route as it stands now. The raw pointers are of use only while those pieces
    // are still on the board.
    std::vector<Bubble*> Demonstrated() {
        std::vector<Bubble*> pieces;
        for (const auto& piece : coach().demonstration()) pieces.push_back(piece.get());
        return pieces;
    }
    // Each piece of the finger's route touches the one before it: a chain a finger can draw.
    void ExpectARouteOf(size_t length) {
        const std::vector<Bubble*> route = Demonstrated();
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_EQ(route.size(), length);
        for (size_t i = 1; i < route.size(); ++i) {
            EXPECT_TRUE(BubbleShooterLogic::Joins(*route[i - 1], *route[i])) << "piece " << i;
        }
    }
    // The level after the first, so the chain's lesson is not due.
    void SetUpSecondLevel(nlohmann::json level) { SetUpLevels({level, level}, DefaultLimits(), 7, 10, 2); }
};

} // namespace

TEST_F(Lessons, LevelOneDrawsARealChainAndWaitsForOneAndASecondStartDoesNotTeachItAgain) {
    WithLessons();
    SetUpLevels({PlayLevel({Goal("PieceCircle", 40, kRed)}, 20)});
    EXPECT_FALSE(shown()) << "not over the start dialog";
    DismissTap();
    ASSERT_TRUE(WaitFor(Lesson::Chain));
    EXPECT_EQ(prompt(), ScreenTexts::kLessonChain);
    EXPECT_EQ(dumped(), "chain");
    ExpectARouteOf(LessonCoach::FIRST_CHAIN);

    // The finger lands on the first piece, and the trail runs through the route as far as it has come.
    const std::vector<Bubble*> route = Demonstrated();
    bool landed = false;
    size_t longestTrail = 0;
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        // A hidden finger demonstrates nothing, so its frames count neither as a landing nor for
        // the trail.
        if (!coach().finger->activeSelf()) continue;
        const engine::Vec3 at = coach().finger->position();
        const engine::Vec3 first = route[0]->node().position();
        // Depth is dropped from both positions, so only the place on the board counts: a squared
        // distance below 1 is less than one unit. Once true, the flag stays true.
        landed = landed || engine::Vec3::SqrDistance({at.x, at.y, 0}, {first.x, first.y, 0}) < 1;
        longestTrail = std::max(longestTrail, coach().trail->points().size());
    }
    EXPECT_TRUE(landed);
    EXPECT_EQ(longestTrail, route.size()) << "through every piece of the route";

    const int moves = board().movesLeft();
    // Twice the reading time would end a lesson that goes away once read. This one stays, and is
    // not stored before a chain is drawn.
    RunFor(2 * LessonCoach::READ_SECONDS);
    EXPECT_EQ(shown(), Lesson::Chain) << "it waits for the player's own chain";
    EXPECT_EQ(board().movesLeft(), moves) << "and takes no move itself";
    EXPECT_EQ(Stored(Lesson::Chain), -1);

    Drag(route);
    Frames(2);
    // Only the chain's lesson must be gone; another may have taken its place by now.
    EXPECT_NE(shown(), Lesson::Chain);
    EXPECT_EQ(Stored(Lesson::Chain), 1);

    // Keeps the stored settings for the next set-up, which then finds the chain already taught.
    SameDataFolder();
    WithLessons();
    SetUpLevels({PlayLevel({Goal("PieceCircle", 40, kRed)}, 20)});
    DismissTap();
    bool again = false;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        Frames(1);
        // Looks in every one of the 360 frames, so even a lesson that shows for a single frame is
        // caught.
        again = again || shown() == Lesson::Chain;
    }
    EXPECT_FALSE(again) << "a second start does not teach the chain again";

    GameShell::Instance()->ResetProgress();
    EXPECT_EQ(Stored(Lesson::Chain), -1) << "a reset of the progress teaches it again";
}

TEST_F(Lessons, TheBlastsAreShownTheFirstTimeAChainOfFiveAndOfNineIsThere) {
    WithLessons();
    SetUpSecondLevel(PlayLevel({Goal("PieceCircle", 40, kRed)}, 20));
    StartPlaying();
    const std::vector<Bubble*> reds = PiecesOfColour(kRed);
    ASSERT_GE(reds.size(), 9u);
    PlaceRow({reds.begin(), reds.begin() + 4}, {-200, 450}, {45, 0});
    // Several of the coach's looks pass, so the missing lesson is not just one that has not been
    // looked for yet.
    RunFor(3 * LessonCoach::LOOK_EVERY);
    EXPECT_FALSE(shown()) << "four in a row make no blast";

    // The fifth red lands at x = -20, 45 beyond the fourth at -65, and makes the row long enough
    // for a blast.
    Place(*reds[4], -200 + 4 * 45, 450);
    ASSERT_TRUE(WaitFor(Lesson::Blast, 2.0));
    EXPECT_EQ(prompt(), ScreenTexts::kLessonBlast);
    EXPECT_EQ(dumped(), "blast");
    ExpectARouteOf(5);
    RunFor(LessonCoach::READ_SECONDS + 0.5);
    EXPECT_FALSE(shown()) << "gone once read";
    EXPECT_EQ(Stored(Lesson::Blast), 1);

    // Four more reds go 45 above the first four, at x = -200 to -65. A finger can take all nine:
    // from -20 along the lower row to -200, up, and back along the upper row to -65.
    for (int i = 5; i < 9; ++i)
        Place(*reds[static_cast<size_t>(i)], -200 + static_cast<float>(i - 5) * 45, 495);
    ASSERT_TRUE(WaitFor(Lesson::MegaBlast, 2.0));
    EXPECT_EQ(prompt(), ScreenTexts::kLessonMegaBlast);
    ExpectARouteOf(9);
    // The next move ends it as well as reading does.
    Drag({reds[0], reds[1]});
    Frames(2);
    EXPECT_FALSE(shown());
    EXPECT_EQ(Stored(Lesson::MegaBlast), 1);
}

TEST_F(Lessons, TheFirstCrateLevelSaysHowCratesBreakAndTheFirstWinExplainsTheStars) {
    WithLessons();
    std::vector<std::string> grid(10, ".......");
    grid[9] = "X.....X";
    SetUpSecondLevel({{"moves", 20},
                      {"boardShapeTemplate", "BoardClassic"},
                      {"randomizeColors", false},
                      {"levelGrid", grid},
                      {"recipe", {Goal("PieceCircle", 2, kRed)}}});
    DismissTap();
    ASSERT_TRUE(WaitFor(Lesson::Obstacles));
    EXPECT_EQ(prompt(), ScreenTexts::kLessonObstacles);
    // A single piece is pointed at, not a route, so ExpectARouteOf does not apply. Being
    // unselectable is what tells a crate from a piece that can be dragged.
    ASSERT_EQ(Demonstrated().size(), 1u);
    EXPECT_FALSE(Demonstrated()[0]->isSelectable) << "the finger rests on a crate";
    RunFor(LessonCoach::READ_SECONDS + 0.5);
    EXPECT_EQ(Stored(Lesson::Obstacles), 1);

    Freeze();
    auto reds = PiecesOfColour(kRed);
    // The other pieces are moved away before the pair is placed, and two reds are the whole goal,
    // so this one drag wins.
    ParkAll();
    PlaceRow({reds[0], reds[1]}, {-100, 450}, {45, 0});
    Drag({reds[0], reds[1]});
    RunUntil([&] { return board().YouWonDialog->activeInHierarchy(); });
    // The stars are on the card, which comes up once the moves left are counted into the score.
    ASSERT_TRUE(board().winBonus->playing());
    bool early = false;
    RunUntil(
        [&] {
            // The lesson is looked at before the bonus is, so one that shows in the very frame the
            // bonus ends still counts as early.
            early = early || shown() == Lesson::Stars;
            return !board().winBonus->playing();
        },
        10.0);
    EXPECT_FALSE(early) << "the stars' lesson shows before the card does";
    ASSERT_TRUE(WaitFor(Lesson::Stars, 2.0));
    EXPECT_EQ(prompt(), ScreenTexts::kLessonStars);
    EXPECT_EQ(dumped(), "stars");
    RunFor(LessonCoach::READ_SECONDS + 0.5);
    EXPECT_EQ(Stored(Lesson::Stars), 1);
    // Unlike the blasts' lessons, this one is stored after the reading time yet stays on screen.
    EXPECT_EQ(shown(), Lesson::Stars) << "it stays with the win's dialog";
}

TEST_F(Lessons, AScenarioWithoutLessonsShowsNone) {
    SetUpLevels({PlayLevel({Goal("PieceCircle", 40, kRed)}, 20)});
    DismissTap();
    RunFor(5);
    EXPECT_FALSE(shown());
    // With no lesson showing, the dump holds a null in its place.
    EXPECT_TRUE(dumped().is_null());
}

// The prompt stands in the hint's place, wholly in the window and clear of the board and the HUD's band,
// whatever the window's shape: under the board in portrait, beside it under the band in landscape.
TEST_F(Lessons, ThePromptTakesTheHintsPlaceOffTheBoardInEveryWindowsShape) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    const auto overlap = [](const engine::ScreenRect& a, const engine::ScreenRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 2400}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // The window gets its size before the level is set up, so each turn lays out a new screen.
        // No chain is drawn in the loop, so the chain's lesson stays due for the next shape.
        SetScreenSize(width, height);
        WithLessons();
        SetUpLevels({PlayLevel({Goal("PieceCircle", 40, kRed)}, 20)});
        DismissTap();
        ASSERT_TRUE(WaitFor(Lesson::Chain));
        Frames(2);
        const engine::ScreenRect card = coach().card->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(card.min.x, 0);
        EXPECT_GE(card.min.y, 0);
        EXPECT_LE(card.max.x, static_cast<float>(width));
        EXPECT_LE(card.max.y, static_cast<float>(height));
        const nlohmann::json frame = nlohmann::json::parse(BoardStateDump::Describe(app()))["boardRect"];
        // The dump gives a corner and a size, while the overlap test needs two corners, so the
        // size is added to the first.
        const engine::Vec2 corner{frame["x"].get<float>(), frame["y"].get<float>()};
        const engine::ScreenRect boardRect{
            corner, corner + engine::Vec2{frame["width"].get<float>(), frame["height"].get<float>()}};
        EXPECT_FALSE(overlap(card, boardRect)) << "the prompt covers the board";
        engine::Node& hud = *GameShell::Instance()->levelViews.front();
        EXPECT_FALSE(
            overlap(card, hud.FindChild("TopBand")->GetComponent<engine::RectTransform>()->screenRect()))
            << "the prompt covers the HUD's band";
        const engine::ScreenRect hint =
            hud.FindChild("Hint")->GetComponent<engine::RectTransform>()->screenRect();
        // The hint's centre must lie inside the card, which shows that the card stands over the
        // hint and not next to it.
        EXPECT_TRUE(card.Contains(hint.center())) << "the hint does not show beside the prompt";
    }
}

// A player at the keys is taught the keys: the chain's prompt says so once the cursor shows, and goes back
// to the drag when a touch takes the board back.
TEST_F(Lessons, TheChainsPromptTeachesTheKeysToAPlayerAtTheKeys) {
    WithLessons();
    SetUpLevels({PlayLevel({Goal("PieceCircle", 40, kRed)}, 20)});
    DismissTap();
    ASSERT_TRUE(WaitFor(Lesson::Chain));
    EXPECT_EQ(prompt(), ScreenTexts::kLessonChain);
    app().input().PressKey(engine::Key::Right);
    Frames(2);
    EXPECT_EQ(prompt(), ScreenTexts::kLessonChainByKeys);
    // Hiding the cursor directly stands in for the touch that would do it. The same lesson stays
    // up throughout; only its wording follows the cursor, and each change is given two frames to
    // reach the prompt.
    GameShell::Instance()->cursor->Hide();
    Frames(2);
    EXPECT_EQ(prompt(), ScreenTexts::kLessonChain);
}
