// The screens around the level, driven the way a player drives them: keys, taps and the window.
#include "shell/GameShell.h"

#include "board/BoardScenario.h"
#include "board/ChainHint.h"
#include "board/ColourCounter.h"
#include "board/LevelGoalsPanel.h"
#include "board/LevelWonPanel.h"
#include "board/MovesWarning.h"
#include "feedback/ReducedMotion.h"
#include "levels/LevelManager.h"
#include "levels/LevelManagerHelper.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneGraph.h"
#include "platform/Settings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/HomePopup.h"
#include "shell/LevelFade.h"
#include "shell/LevelMapPopup.h"
#include "shell/SettingsPopup.h"
#include "shell/TitlePieces.h"
#include "ui/PopupGenericConfirm.h"
#include "ui/Popups.h"
#include "ui/ScreenTexts.h"
#include "ui/UIButton.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <regex>
#include <set>

using engine::Key;

namespace {

// The colour index that both the goals and PiecesOfColour take, so the pieces a test pops are the
// ones its goal counts.
constexpr int kRed = 0;
// Enough frames for one screen to slide in or out, a little over 0.4 s at 60 frames a second.
// Where one screen has to leave before another comes, as after a confirm question, the tests wait
// twice this.
constexpr int kSlideFrames = 25;

// Drives the screens through keys and pointer input, and reads back the shell's screen name, the
// nodes' state and the settings file. Several helpers use ASSERT macros, which return from the
// helper alone: the test that called it runs on after such a failure.
class Shell : public BoardScenario {
protected:
    // Asked for afresh at each call, so that no test holds on to a shell across a scene load.
    GameShell& shell() { return *GameShell::Instance(); }
    std::string screen() { return shell().ScreenName(); }
    // One frame is enough for the key to be taken, not for a slide that it starts; callers add
    // frames for that themselves.
    void Press(Key key) {
        app().input().PressKey(key);
        Frames(1);
    }
    // A tap on the centre of a button of the screen on top, then the click's own short animation and
    // the buttons' touch guard, which keeps a second button from firing within 0.2 s.
    void Tap(const std::string& name) {
        // Looks only among the buttons of the screen on top, so a button of a screen beneath is
        // reported as missing instead of being clicked through.
        const auto buttons = shell().FocusableButtons();
        const auto it = std::find_if(buttons.begin(), buttons.end(),
                                     [&](const tessel::UIButton* b) { return b->node().name() == name; });
        ASSERT_NE(it, buttons.end()) << name << " is not on the " << screen() << " screen";
        const engine::Vec2 at = (*it)->node().GetComponent<engine::RectTransform>()->screenRect().center();
        // Press and release need a frame each, or the game would never see the pointer down. The
        // 15 frames after the release are 0.25 s, just past the 0.2 s guard, so two calls in a row
        // both count. Tests that sample an animation must allow for these 16 frames having already
        // run.
        app().input().SetPointer(at, true);
        Frames(1);
        app().input().SetPointer(at, false);
        Frames(15);
    }
    // Taps the button and waits for the game scene to be loaded again.
    void TapAndReload(const std::string& name) {
        // This reference turns false once the old scene's board is destroyed, which is how the
        // reload is noticed. It has to be taken before the tap; after the load, board() gives the
        // new scene's board.
        const engine::Ref<BubbleShooterLogic> old(board());
        Tap(name);
        RunUntil([&] { return !old; }, 2.0);
        ASSERT_FALSE(old) << name << " loads the game scene again";
        Frames(kSlideFrames);
    }
    // Puts the first two reds at (-100, 450) and (-55, 450), so the board needs at least two.
    // Callers then drag over all the reds, but the chain takes just this pair: the scores and
    // goals left that the tests expect count two pieces a move.
    void TwoTouchingReds() {
        auto reds = PiecesOfColour(kRed);
        PlaceRow({reds[0], reds[1]}, {-100, 450}, {45, 0});
    }
    // Returns the first match under the root nodes of the active scene, or null. Nodes in the
    // persistent scene are not searched. Call it again after a scene load, since the component
    // found belongs to the scene that was left.
    template <class T> T* Find() {
        for (engine::Node* root : app().scenes().GetActiveScene().GetRootNodes())
            if (T* found = root->GetComponentInChildren<T>()) return found;
        return nullptr;
    }
    // Starts from the home screen, where the Levels button is, and must have had its slide
    // finished before.
    void OpenMap() {
        Tap("Levels");
        Frames(kSlideFrames);
        ASSERT_EQ(screen(), "map");
    }
    LevelMapPopup& map() { return *tessel::Popups::Get<LevelMapPopup>(app()); }
    // The node showing `level`; the test fails when none is on screen.
    const LevelMapPopup::Slot& Node(int level) {
        // SlotOf gives null for a level that has no node at the current scroll position. Since
        // this returns a reference, a failed lookup is recorded and an empty static slot stands
        // in, so that NodeCentre can go on and return the zero point.
        const LevelMapPopup::Slot* slot = map().SlotOf(level);
        if (!slot) ADD_FAILURE() << "level " << level << " is not on the map's screen";
        static const LevelMapPopup::Slot none;
        return slot ? *slot : none;
    }
    engine::Vec2 NodeCentre(int level) {
        const auto& slot = Node(level);
        return slot.button ? slot.button->node().GetComponent<engine::RectTransform>()->screenRect().center()
                           : engine::Vec2{};
    }
    engine::ScreenRect PathBox() { return map().pathArea->screenRect(); }
    engine::Vec2 PathCentre() { return PathBox().center(); }
    // A star counts when its node is active and has the lit colour; an unlit star may be on show
    // in another colour, so being active is not enough.
    int LitStars(int level) {
        const auto& stars = Node(level).stars;
        return static_cast<int>(std::count_if(stars.begin(), stars.end(), [&](const auto& s) {
            return s && s->node().activeSelf() && s->color == map().litStar;
        }));
    }
    // Reads the settings file anew instead of asking the running game, so a value held only in
    // memory does not pass. A key that is absent gives -1, which the reset test uses as proof that
    // the key was erased.
    int Stored(const std::string& key) { return engine::Settings(app().settings().file()).GetInt(key, -1); }
    // Every text on show, in the game's scene and among what outlives it.
    std::set<std::string> ShownTexts() {
        // Being a set, it holds a text once however many nodes show it. Both scenes are searched
        // because some screens' nodes survive a level load in the persistent one.
        std::set<std::string> shown;
        for (engine::Scene* scene :
             {&app().sceneGraph().activeScene(), &app().sceneGraph().persistentScene()})
            for (engine::Node* root : scene->GetRootNodes())
                for (const engine::Text* text : root->GetComponentsInChildren<engine::Text>())
                    if (!text->text.empty()) shown.insert(text->text);
        return shown;
    }
};

} // namespace

// What each screen shows in capitals is one of the game's own texts or made from one with a number; a
// caption spelled at its screen instead would show the player a text nobody checks.
TEST_F(Shell, EveryCapitalTextTheScreensShowIsOneOfTheGamesOwnTexts) {
    // The walk below visits the screens in turn and collects their texts; the checks come at the
    // end, in both directions: what was seen must be known, and what is known must have been seen.
    // Level 1 is won by a single pair of reds, while level 2 wants ten and so can be lost.
    HomeAtStart();
    SetUpLevels(
        {PlayLevel({Goal("PieceCircle", 2, kRed)}, 20), PlayLevel({Goal("PieceCircle", 10, kRed)}, 2)});
    std::set<std::string> seen;
    // Waits out two slides before reading, so that a screen which first has to let another leave
    // is also in place.
    const auto look = [&] {
        Frames(2 * kSlideFrames);
        for (const std::string& text : ShownTexts()) seen.insert(text);
    };
    look();
    ASSERT_EQ(screen(), "home");
    Press(Key::Escape);
    look();
    ASSERT_EQ(screen(), "confirm");
    // Answering No here and again after ResetProgress keeps the run alive and the progress as it
    // was, which the rest of the walk needs.
    Tap("No");
    look();
    ASSERT_EQ(screen(), "home");
    Tap("Settings");
    look();
    Tap("ResetProgress");
    look();
    ASSERT_EQ(screen(), "confirm");
    Tap("No");
    look();
    Press(Key::Escape);
    look();
    Tap("Levels");
    look();
    ASSERT_EQ(screen(), "map");
    Tap("Back");
    look();
    Tap("Play");
    look();
    ASSERT_EQ(screen(), "ready");
    Press(Key::Space);
    Press(Key::Escape);
    look();
    ASSERT_EQ(screen(), "pause");
    Press(Key::Escape);
    look();
    TwoTouchingReds();
    Drag(PiecesOfColour(kRed));
    RunUntil([&] { return screen() == "won"; });
    // The screen is already called "won" before the card is ready to be read, so the name alone is
    // not enough to wait for.
    WaitForTheWinCard();
    look();
    TapAndReload("Next");
    look();
    ASSERT_EQ(screen(), "ready");
    StartPlaying();
    // With one move left, the pair below takes the count to zero with eight of the ten reds still
    // wanted, which ends the level as lost without playing it through.
    BoardTestAccess::SetMoves(board(), 1);
    TwoTouchingReds();
    Drag(PiecesOfColour(kRed));
    RunUntil([&] { return screen() == "lost"; });
    ASSERT_EQ(screen(), "lost");
    look();

    // The copy into a set makes the lookups simple and is the yardstick for both loops that
    // follow.
    const std::set<std::string> fixed(ScreenTexts::All().begin(), ScreenTexts::All().end());
    // The forms a number may be put into, such as "SCORE 970", "LEVEL 1 COMPLETE!" and "LEVELS 1 -
    // 10". regex_match wants the whole text to fit, so a caption with anything added around such a
    // form still fails.
    const std::regex made("(LEVEL|SCORE|BEST) [0-9]+|LEVEL [0-9]+ COMPLETE!|LEVELS [0-9]+ - [0-9]+|[0-9]+");
    for (const std::string& text : seen) {
        // Capital here means having no lower-case letter, so a bare "20" counts too and needs the
        // pattern's digits-only form. Sentences such as "6 of 10 pieces still to find." are left
        // out of the check.
        const bool capitals = std::none_of(text.begin(), text.end(), [](char c) { return std::islower(c); });
        if (capitals) {
            EXPECT_TRUE(fixed.contains(text) || std::regex_match(text, made)) << "\"" << text << "\"";
        }
    }
    // Not on these screens: the other states of the switches, the aim-and-shoot mode's words, the keys'
    // hint (KeyPlayTest), the other ending, the floating words, a best beaten on a first win, the win's
    // title before it takes the level's number, and the sceneries past the first, further along than a
    // new player's map.
    const std::set<std::string> elsewhere{
        "MUSIC: LOW", "MUSIC: OFF", "SOUNDS: OFF", "VIBRATION: OFF", "FULLSCREEN: ON", "REDUCED MOTION: ON",
        "SHOTS", "OUT OF SHOTS", "NO VALID MOVES", "BLAST!", "MEGA BLAST!", "NEW BEST!", "LEVEL COMPLETE!",
        ScreenTexts::kAimHint, ScreenTexts::kKeysHint, "LAGOON", "FOREST", "CANYON", "GLACIER", "STARLIGHT",
        // The lessons, which these scenes play without (LessonTest).
        ScreenTexts::kLessonChain, ScreenTexts::kLessonChainByKeys, ScreenTexts::kLessonBlast,
        ScreenTexts::kLessonMegaBlast, ScreenTexts::kLessonObstacles, ScreenTexts::kLessonStars};
    // The other direction: a text added to ScreenTexts::All() fails here until this walk shows it
    // or it is listed above. A listed text that does turn up is not an error.
    for (const std::string& text : fixed)
        if (!elsewhere.contains(text)) {
            EXPECT_TRUE(seen.contains(text)) << "\"" << text << "\" is never shown";
        }
}

TEST_F(Shell, HomeOpensTheRunAndTheKeysPlayPauseAndResume) {
    HomeAtStart();
    SetUpLevels({PlayLevel({Goal("PieceCircle", 10, kRed)})});
    Frames(kSlideFrames);
    EXPECT_EQ(screen(), "home");
    // Both things that pause a running level are tried on the home screen: the lost focus and
    // Escape. Neither may stop the clock here.
    app().input().LoseFocus();
    Press(Key::Escape);
    EXPECT_FALSE(app().paused()) << "nothing to pause on the home screen";
    Frames(kSlideFrames);
    EXPECT_EQ(screen(), "confirm") << "Escape asks whether to quit";
    Press(Key::Escape);
    // Two slides: the question leaves, then the home screen comes back.
    Frames(2 * kSlideFrames);
    EXPECT_EQ(screen(), "home");

    Press(Key::Enter);
    Frames(kSlideFrames + 10);
    EXPECT_EQ(screen(), "ready");
    Press(Key::Space);
    EXPECT_EQ(screen(), "game");

    Press(Key::Escape);
    EXPECT_EQ(screen(), "pause");
    EXPECT_TRUE(app().paused());
    // Compared exactly below, because a paused clock must not advance by even one frame's step
    // over the 60 frames.
    const double at = app().clock().time();
    Frames(60);
    EXPECT_EQ(app().clock().time(), at) << "game time stands still";
    EXPECT_TRUE(board().paused) << "and the board takes no move";
    Press(Key::Escape);
    Frames(kSlideFrames);
    EXPECT_EQ(screen(), "game");
    EXPECT_FALSE(app().paused());
    Frames(10);

    app().input().LoseFocus();
    Frames(1);
    EXPECT_EQ(screen(), "pause") << "losing the window's focus pauses";
    Frames(kSlideFrames);
    // The tap works while game time stands still, so the pause screen's slide and the button's
    // click must not depend on the paused clock.
    Tap("Resume");
    Frames(kSlideFrames);
    EXPECT_FALSE(app().paused());
}

TEST_F(Shell, NothingOfALevelRunsBehindTheHomeScreenPlayStartsItAndHomeLeavesNoneBehind) {
    HomeAtStart();
    // One piece among obstacles, so no chain: a level set up behind the home screen would fail there.
    std::vector<std::string> grid(10, "XXXXXXX");
    // The one cell in the 10 rows of 7 that is no obstacle. The other 69 make up the 70 pieces
    // expected after PLAY.
    grid[0] = ".XXXXXX";
    SetUpLevels({{{"moves", 20},
                  {"boardShapeTemplate", "BoardClassic"},
                  {"randomizeColors", false},
                  {"shouldReplenish", false},
                  {"levelGrid", grid},
                  {"recipe", {Goal("PieceCircle", 1, kRed), Goal("PieceObstacle", 10, 3)}}}});
    // Counts over the whole report list at each call, so the same expression shows no start before
    // PLAY, one after it, and still one once the player is back home.
    const auto starts = [&] {
        return std::count_if(app().analytics().reports().begin(), app().analytics().reports().end(),
                             [](const auto& r) { return r.kind == "game_started"; });
    };
    bool readyShown = false;
    // Eight seconds, well past the five after which the first valid-move check would fail this
    // board. The dialog is looked at after every frame, so one that shows only briefly is caught
    // as well.
    for (int i = 0; i < 8 * 60; ++i) {
        Frames(1);
        readyShown = readyShown || board().TapToPlayDialog->activeInHierarchy();
    }
    EXPECT_EQ(screen(), "home");
    EXPECT_FALSE(readyShown) << "no start dialog before the home screen";
    EXPECT_FALSE(board().initialised());
    EXPECT_TRUE(board().pieces().empty());
    EXPECT_FALSE(board().failed()) << "no valid-move check without a level";
    EXPECT_EQ(starts(), 0) << "no level reported";
    EXPECT_FALSE(board().moves->node().activeInHierarchy()) << "no HUD for a level that is not there";

    Tap("Play");
    const double playedAt = app().clock().time();
    ASSERT_TRUE(board().initialised());
    // Obstacles count as pieces: 10 rows of 7 cells, all filled.
    EXPECT_EQ(board().pieces().size(), 70u);
    EXPECT_EQ(starts(), 1);
    EXPECT_EQ(app().analytics().reports().back().level, "Level1");
    Frames(kSlideFrames);
    EXPECT_EQ(screen(), "ready");
    EXPECT_TRUE(board().moves->node().activeInHierarchy());
    RunUntil([&] { return board().failed(); }, 8.0);
    ASSERT_TRUE(board().failed()) << "PLAY starts the valid-move check";
    // PLAY was pressed within the tap's quarter second before `playedAt`.
    EXPECT_GT(app().clock().time() - playedAt, 5.0 - 0.3) << "the first check five seconds after PLAY";
    // The board fails first and the lost screen follows later, so each is waited for by itself.
    RunUntil([&] { return screen() == "lost"; });

    TapAndReload("Home");
    EXPECT_EQ(screen(), "home");
    // Longer than the five seconds to the first check, so a level left running behind the home
    // screen would have shown itself by now.
    RunFor(6.0);
    EXPECT_FALSE(board().initialised()) << "HOME leaves no level running behind it";
    EXPECT_EQ(starts(), 1);
}

TEST_F(Shell, AWinStoresItsStarsWhichTheMapShowsAndReplaysFrom) {
    SetUpLevels({PlayLevel({Goal("PieceCircle", 2, kRed)}, 20), PlayLevel({Goal("PieceCircle", 10, kRed)})});
    StartPlaying();
    TwoTouchingReds();
    Drag(PiecesOfColour(kRed));
    RunUntil([&] { return screen() == "won"; });
    // The stars are already in the file as soon as the screen is called "won"; the best score is
    // read only after the card is up.
    EXPECT_EQ(Stored("Stars_1"), 3);
    WaitForTheWinCard();
    // Ten points for each of the two pieces and fifty for each of the 19 moves left out of 20: 20
    // + 950 = 970, the number the card shows too.
    EXPECT_EQ(Stored("BestScore_1"), 2 * 10 + 19 * 50);
    const LevelWonPanel& won = *board().wonPanel;
    EXPECT_EQ(won.title->text, "LEVEL 1 COMPLETE!");
    EXPECT_EQ(won.scoreText->text, "SCORE 970");
    EXPECT_EQ(won.bestText->text, "NEW BEST!");
    // The stars pop in one after another, so the third, at index 2, is the last to reach full
    // size.
    RunFor(1.5);
    EXPECT_EQ(won.stars[2]->node().localScale().x, 1.0f) << "the last star has popped in";

    TapAndReload("Home");
    EXPECT_EQ(screen(), "home");
    OpenMap();
    EXPECT_EQ(LitStars(1), 3);
    EXPECT_EQ(Node(2).marker->activeSelf(), true) << "level 2 is the one reached";
    EXPECT_FALSE(Node(2).lock->activeSelf());
    EXPECT_TRUE(Node(3).lock->activeSelf());
    // A plain Tap, since TapAndReload would fail here: nothing is to be loaded.
    Tap("Level3");
    EXPECT_EQ(screen(), "map") << "a locked level stays locked";

    TapAndReload("Level1");
    EXPECT_EQ(screen(), "ready");
    EXPECT_EQ(board().levelManager()->currentLevelInitialised, 1);
    // Level 1 is set up while the stored progress stays at 2, so the level being played and the
    // level reached must be kept apart.
    EXPECT_EQ(Stored("CurrentLevel"), 2) << "a replay leaves the progress where it was";
}

TEST_F(Shell, AStoredLevelPastTheHighestNumberOpensTheMapOnTheHighestLevelAndPlaysIt) {
    HomeAtStart();
    // The last argument is the level reached as it is stored. The largest int checks that it is
    // held to the highest level, 1000000, before any sum on it can overflow.
    SetUpLevels({PlayLevel({Goal("PieceCircle", 10, kRed)})}, DefaultLimits(), 7, 10,
                std::numeric_limits<int>::max());
    Frames(kSlideFrames);
    OpenMap();
    // Titles go by tens, counted from one: (1000000 - 1) / 10 is 99999, so the stretch starts at
    // 99999 * 10 + 1 = 999991.
    EXPECT_EQ(map().titleField->text, "LEVELS 999991 - 1000000");
    EXPECT_EQ(map().lastLevel(), 1000000) << "nothing past the highest level, locked or not";
    EXPECT_EQ(Node(1000000).caption->text, "1000000");
    EXPECT_FALSE(Node(1000000).lock->activeSelf());
    // A wide tolerance, because the scrolling stops at the path's end and the last level cannot be
    // brought to the centre.
    EXPECT_NEAR(NodeCentre(1000000).y, PathCentre().y, 400) << "in view, as far up as the end allows";
    TapAndReload("Level1000000");
    EXPECT_EQ(board().levelManager()->currentLevelInitialised, 1000000);
}

// Each node shows the best stars stored for its level, whichever node the scrolling gives the level.
TEST_F(Shell, TheMapsStarsAreTheStoredBestStarsOfEachLevel) {
    HomeAtStart();
    // With level 26 reached, levels 1 to 25 have been won and 26 itself has no stars yet.
    SetUpLevels({PlayLevel({Goal("PieceCircle", 10, kRed)})}, DefaultLimits(), 7, 10, 26);
    // Indexed by level - 1. Neighbours mostly differ, so a node that kept the stars of the level
    // it showed before scrolling is likely to be found out.
    const int stored[] = {3, 1, 0, 2, 3, 2, 1, 3, 0, 2, 1, 3, 2, 2, 1, 3, 3, 1, 2, 0, 3, 1, 2, 3, 1};
    // A zero is not stored at all, so levels 3, 9 and 20 also check that an absent count lights
    // nothing.
    for (int level = 1; level <= 25; ++level)
        if (stored[level - 1] > 0)
            app().settings().SetInt("Stars_" + std::to_string(level), stored[level - 1]);
    app().settings().SetInt("Stars_27", 3); // never reached: a locked level shows none
    Frames(kSlideFrames);
    OpenMap();
    // The first pass looks at the map as it opened, six passes go down the path by 18 notches in
    // all, and the last comes back up by 30. On the way the nodes are handed from level to level.
    for (const int wheel : {0, -3, -3, -3, -3, -3, -3, 30}) {
        app().input().Scroll(static_cast<float>(wheel));
        Frames(40);
        for (int level = 1; level <= map().lastLevel(); ++level) {
            // Asks SlotOf directly and skips a null: Node would fail the test for each level that
            // is out of view, which is normal here.
            const LevelMapPopup::Slot* slot = map().SlotOf(level);
            if (!slot) continue;
            SCOPED_TRACE("level " + std::to_string(level));
            EXPECT_EQ(slot->caption->text, std::to_string(level));
            // From level 26 on, the level reached and the locked ones, the stars are hidden
            // altogether, not merely unlit; that is why the first star's node is checked and not
            // the count.
            if (level < 26) {
                EXPECT_EQ(LitStars(level), stored[level - 1]);
            } else {
                EXPECT_FALSE(slot->stars[0]->node().activeSelf());
            }
        }
    }
}

TEST_F(Shell, TheMapOpensCentredOnTheLevelReachedWhateverTheScreensShape) {
    struct Case {
        int width, height, reached;
    };
    // Upright, very tall and wide screens, each with another level reached. Level 4 is close to
    // the path's lower end, yet must still be centred on its screen.
    for (const Case c :
         {Case{540, 960, 41}, Case{1080, 2400, 20}, Case{1920, 1080, 33}, Case{1280, 720, 4}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SetScreenSize(c.width, c.height);
        HomeAtStart();
        SetUpLevels({PlayLevel({Goal("PieceCircle", 10, kRed)})}, DefaultLimits(), 7, 10, c.reached);
        Frames(kSlideFrames);
        OpenMap();
        // The view is measured in levels, so centred on the level reached means the very same
        // number.
        EXPECT_NEAR(map().view(), c.reached, 1e-6);
        EXPECT_NEAR(NodeCentre(c.reached).y, PathCentre().y, 1.0f);
        EXPECT_TRUE(Node(c.reached).marker->activeSelf());
        // Taking one off first keeps the tens together: 41 gives 4 and "LEVELS 41 - 50", while 20
        // gives 1 and "LEVELS 11 - 20", not the next stretch.
        const int stretch = (c.reached - 1) / 10;
        EXPECT_EQ(map().titleField->text,
                  "LEVELS " + std::to_string(stretch * 10 + 1) + " - " + std::to_string(stretch * 10 + 10));
        const engine::ScreenRect back =
            map().backButton->node().GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(back.min.x, 0);
        EXPECT_LT(back.min.x, 0.1f * static_cast<float>(c.width)) << "the back button in the header's corner";
    }
}

// The wheel and a drag scroll between level 1 at the bottom and the end of the next scenery at the top;
// a drag that began on a node plays nothing.
TEST_F(Shell, TheMapScrollsByWheelAndDragBetweenItsEnds) {
    HomeAtStart();
    // Level 41 lies in the fifth scenery of ten levels, so the path runs on to the end of the
    // sixth, level 60.
    SetUpLevels({PlayLevel({Goal("PieceCircle", 10, kRed)})}, DefaultLimits(), 7, 10, 41);
    Frames(kSlideFrames);
    OpenMap();
    EXPECT_EQ(map().lastLevel(), 60);
    std::vector<std::string> sceneries;
    // Notes each name once, when it is first seen on an active banner, so the finished list also
    // tells the order in which the sceneries passed.
    const auto noteBanners = [&] {
        for (const LevelMapPopup::Banner& banner : map().banners)
            if (banner.rect->node().activeSelf() &&
                std::find(sceneries.begin(), sceneries.end(), banner.name->text) == sceneries.end())
                sceneries.push_back(banner.name->text);
    };
    // Far more notches than there are levels below, so the view must be held at its lower end and
    // not run past it.
    app().input().Scroll(-100);
    Frames(60);
    noteBanners();
    EXPECT_EQ(map().titleField->text, "LEVELS 1 - 10");
    const float bottom = NodeCentre(1).y;
    EXPECT_GT(bottom, PathBox().min.y) << "level 1 on screen";
    EXPECT_LT(bottom, PathCentre().y) << "in the lower half: nothing below it to scroll to";
    app().input().Scroll(-5);
    Frames(30);
    // Exact equality: at the end a further scroll may not shift the path at all, not even for a
    // moment that has since been eased away.
    EXPECT_EQ(NodeCentre(1).y, bottom) << "no further down than level 1";

    // Drag level 2 down by 300 pixels: the path follows the finger, and the level is not played.
    const engine::Vec2 from = NodeCentre(2);
    // Step 0 presses on the node and the ten steps after it each move 30 pixels. Screen y grows
    // upwards, so taking away moves the finger down.
    for (int step = 0; step <= 10; ++step) {
        app().input().SetPointer({from.x, from.y - 30.0f * static_cast<float>(step)}, true);
        Frames(1);
    }
    EXPECT_NEAR(NodeCentre(2).y, from.y - 300, 1.0f);
    // Read while the finger still holds the path, so that what the release adds can be told apart.
    // Pulling the path down brings later levels into view, hence the larger number afterwards.
    const double released = map().view();
    app().input().SetPointer({from.x, from.y - 300}, false);
    Frames(60);
    EXPECT_EQ(screen(), "map") << "a drag begun on a node does not play it";
    EXPECT_GT(map().view(), released) << "the released path carries on a little";

    // Up to the top a notch at a time: each scenery's banner passes by, in order.
    for (int notch = 0; notch < 60; ++notch) {
        app().input().Scroll(1);
        // Short hops with a look after each one, so that no banner can come and go between two
        // looks.
        Frames(6);
        noteBanners();
    }
    EXPECT_EQ(sceneries,
              (std::vector<std::string>{"MEADOW", "LAGOON", "FOREST", "CANYON", "GLACIER", "STARLIGHT"}));
    EXPECT_EQ(map().SlotOf(61), nullptr);
    EXPECT_LT(NodeCentre(60).y, PathBox().max.y) << "the last level in view";
    EXPECT_GT(NodeCentre(60).y, PathCentre().y) << "in the upper half: nothing above it to scroll to";
    // A tap lands at a place on the screen, so level 41 must first be brought back into view from
    // the top end and come to rest.
    app().input().Scroll(-14);
    Frames(60);
    TapAndReload("Level41");
    EXPECT_EQ(board().levelManager()->currentLevelInitialised, 41);
}

// The arrows walk the path (up and right to later levels), Enter plays a level reached and nothing
// else, Tab goes to BACK and back.
TEST_F(Shell, TheKeysWalkTheMapAndPlayOnlyALevelReached) {
    HomeAtStart();
    // Level 12 is reached, so the path ends at 30 and everything from 13 on is locked, though the
    // focus may still go there.
    SetUpLevels({PlayLevel({Goal("PieceCircle", 10, kRed)})}, DefaultLimits(), 7, 10, 12);
    Frames(kSlideFrames);
    OpenMap();
    // Gives a name even when nothing has the focus, so that this shows as a failed comparison and
    // not as a null pointer.
    const auto focused = [&] {
        tessel::UIButton* button = shell().FocusedButton();
        return button ? button->node().name() : std::string("none");
    };
    struct Step {
        Key key;
        const char* focus;
    };
    // Each step goes on from the one before. Enter on locked level 13 changes nothing, and the
    // second Tab returns to 14, the level left for BACK, not to the level reached.
    for (const Step s : {Step{Key::Up, "Level13"}, Step{Key::Enter, "Level13"}, Step{Key::Right, "Level14"},
                         Step{Key::Tab, "Back"}, Step{Key::Tab, "Level14"}, Step{Key::Down, "Level13"},
                         Step{Key::Left, "Level12"}}) {
        SCOPED_TRACE(engine::KeyName(s.key) + std::string(" to ") + s.focus);
        Press(s.key);
        Frames(30);
        EXPECT_EQ(screen(), "map") << "a locked level is not played";
        EXPECT_EQ(focused(), s.focus);
        // Holds for the BACK step as well: the focused level stays 14 while the button has the
        // focus, and the view stays with it.
        EXPECT_NEAR(map().view(), map().focusedLevel(), 0.01) << "the view follows the focus";
    }
    // From level 12, 25 presses would lead to 37; the focus has to stop at 30.
    for (int i = 0; i < 25; ++i) Press(Key::Up);
    Frames(60);
    EXPECT_EQ(focused(), "Level30") << "no further than the last level on the path";
    EXPECT_LT(map().view(), 30) << "the view stops short of the end";
    // 30 - 19 = 11, a level already passed, which Enter may therefore play.
    for (int i = 0; i < 19; ++i) Press(Key::Down);
    const engine::Ref<BubbleShooterLogic> old(board());
    Press(Key::Enter);
    RunUntil([&] { return !old; }, 2.0);
    Frames(kSlideFrames);
    EXPECT_EQ(board().levelManager()->currentLevelInitialised, 11);
}

TEST_F(Shell, SettingsAreStoredAtOnceAndResettingAsksFirst) {
    HomeAtStart();
    SetUpLevels({PlayLevel({Goal("PieceCircle", 10, kRed)})}, DefaultLimits(), 7, 10, 5);
    Frames(kSlideFrames);
    Tap("Settings");
    Frames(kSlideFrames);
    ASSERT_EQ(screen(), "settings");
    const auto& settings = *tessel::Popups::Get<SettingsPopup>(app());
    struct Step {
        const char* button;
        const char* key;
        int stored;
        const engine::Text* field;
        const char* caption;
    };
    // The fields are read through these pointers after each tap, so the popup has to stay open
    // throughout the steps.
    const engine::Text* music = settings.musicField.get();
    const engine::Text* fullscreen = settings.fullscreenField.get();
    const engine::Text* motion = settings.motionField.get();
    EXPECT_EQ(motion->text, "REDUCED MOTION: OFF");
    // The order matters, as each tap starts from the state the last one left: the audio value goes
    // to 1, to 0, then to 2. The Vibration step looks at the music caption on purpose, to see that
    // it is left alone; vibration's own caption is checked further down.
    for (const auto& s : {Step{"Music", "_audio_settings", 1, music, "MUSIC: LOW"},
                          Step{"Sounds", "_audio_settings", 0, music, "MUSIC: OFF"},
                          Step{"Sounds", "_audio_settings", 2, music, "MUSIC: ON"},
                          Step{"Vibration", "_vibration", 0, music, "MUSIC: ON"},
                          Step{"Motion", "_reduced_motion", 1, motion, "REDUCED MOTION: ON"},
                          Step{"Fullscreen", "_fullscreen", 1, fullscreen, "FULLSCREEN: ON"},
                          Step{"Fullscreen", "_fullscreen", 0, fullscreen, "FULLSCREEN: OFF"}}) {
        Tap(s.button);
        EXPECT_EQ(Stored(s.key), s.stored) << s.button;
        EXPECT_EQ(s.field->text, s.caption) << s.button;
    }
    // The steps left fullscreen off, so the first press stores 1 and the second 0. Both the file
    // and the window's own state are checked.
    for (const int stored : {1, 0}) {
        Press(Key::F11);
        EXPECT_EQ(Stored("_fullscreen"), stored) << "F11 switches fullscreen and stores it";
        EXPECT_EQ(app().fullscreen(), stored == 1);
    }
    EXPECT_EQ(settings.vibrationField->text, "VIBRATION: OFF");
    // Starts from the 2 left by the steps above: M takes it to 0, and M again brings back 2.
    for (const auto& [stored, caption] : {std::pair{0, "MUSIC: OFF"}, std::pair{2, "MUSIC: ON"}}) {
        Press(Key::M);
        EXPECT_EQ(Stored("_audio_settings"), stored) << "M mutes and unmutes";
        EXPECT_EQ(settings.musicField->text, caption) << "the switches show it at once";
    }

    // Gives the reset something to erase; without it, the -1 expected below would prove nothing.
    app().settings().SetInt("ShootingLevel", 3);
    Tap("ResetProgress");
    Frames(2 * kSlideFrames);
    ASSERT_EQ(screen(), "confirm");
    Tap("Yes");
    Frames(2 * kSlideFrames);
    EXPECT_EQ(screen(), "settings") << "the settings come back after the answer";
    EXPECT_EQ(Stored("CurrentLevel"), -1);
    EXPECT_EQ(Stored("ShootingLevel"), -1) << "the shooting levels start over too";
    // Still the 0 stored by the Vibration step, so the reset removes the progress keys and not the
    // whole file.
    EXPECT_EQ(Stored("_vibration"), 0) << "the switches are not progress";
    EXPECT_EQ(Stored("_reduced_motion"), 1);
    Press(Key::Escape);
    Frames(2 * kSlideFrames);
    EXPECT_EQ(screen(), "home");
    Tap("Play");
    ASSERT_TRUE(board().initialised());
    // Level 5 was reached before the reset. Getting 1 shows that the level is chosen when PLAY is
    // pressed, not when the scene was loaded.
    EXPECT_EQ(board().levelManager()->currentLevelInitialised, 1) << "the level is set up as PLAY is pressed";
}

TEST_F(Shell, WithReducedMotionAScreenFadesInWhereItStandsInsteadOfSliding) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        HomeAtStart();
        SetUpLevels({PlayLevel({Goal("PieceCircle", 10, kRed)})});
        // Set before the popup opens, so that its opening already goes by it.
        ReducedMotion::Set(app().settings(), reduced);
        Frames(kSlideFrames);
        Tap("Settings");
        auto& settings = *tessel::Popups::Get<SettingsPopup>(app());
        const auto* card = settings.node().FindChild("Card")->GetComponent<engine::RectTransform>();
        // Starts at the card's resting height of 0 and keeps the lowest value seen. Tap has
        // already run its own frames by now, so in full motion the card must still be more than
        // 100 below its place when the sampling starts.
        float lowest = 0;
        for (int frame = 0; frame < kSlideFrames; ++frame) {
            Frames(1);
            lowest = std::min(lowest, card->anchoredPosition.y);
        }
        ASSERT_EQ(screen(), "settings");
        if (reduced)
            EXPECT_EQ(lowest, 0.0f) << "the card never moves";
        else
            EXPECT_LT(lowest, -100.0f) << "the card slides up from below";
    }
}

TEST_F(Shell, AHintPulsesAfterSixIdleSecondsOfPlayOnlyAndGoesWithTheNextTouch) {
    SetUpLevels({PlayLevel({Goal("PieceCircle", 10, kRed)})});
    StartPlaying();
    auto reds = PiecesOfColour(kRed);
    // Two chains, one of three reds and one of two, so that the hint has a choice; the test needs
    // at least five reds on the board.
    PlaceRow({reds[0], reds[1], reds[2]}, {-100, 450}, {45, 0});
    PlaceRow({reds[3], reds[4]}, {-100, 250}, {45, 0});
    const ChainHint& hint = *Find<ChainHint>();
    // 5.5 s is just short of the six idle seconds, and one more goes past them.
    RunFor(5.5);
    EXPECT_TRUE(hint.shown().empty());
    RunFor(1);
    ASSERT_EQ(hint.shown().size(), 3u) << "the longest chain on the board";
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(hint.shown()[i].get(), reds[i]);

    // A touch in the corner of the screen is enough; it need not land on the pieces hinted at.
    app().input().SetPointer({5, 5}, true);
    Frames(1);
    EXPECT_TRUE(hint.shown().empty()) << "the next touch ends it";
    app().input().SetPointer({5, 5}, false);
    board().TapToPlayDialog->SetActive(true);
    // Seven seconds would be enough for a hint in play, so it is the dialog that holds it back.
    RunFor(7);
    EXPECT_TRUE(hint.shown().empty()) << "never while a dialog is up";
}

TEST_F(Shell, TheMovesWarnFromFiveAndALossSaysWhatWasLeftAndARetrySkipsTheStart) {
    // Six moves, one more than the warning's limit: no warning at first, then one after a single
    // move.
    SetUpLevels({PlayLevel({Goal("PieceCircle", 10, kRed)}, 6)});
    StartPlaying();
    const MovesWarning& warning = *board().moves->node().GetComponent<MovesWarning>();
    Frames(1);
    EXPECT_FALSE(warning.warning());
    TwoTouchingReds();
    Drag(PiecesOfColour(kRed));
    // The move is over only when the board has stopped resolving; the extra frame lets the warning
    // take up the new count.
    RunUntil([&] { return !board().resolving(); });
    Frames(1);
    EXPECT_TRUE(warning.warning());
    EXPECT_EQ(board().moves->color, warning.warningColour);

    BoardTestAccess::SetMoves(board(), 1);
    TwoTouchingReds();
    Drag(PiecesOfColour(kRed));
    RunUntil([&] { return screen() == "lost"; });
    const LevelGoalsPanel& lost = *board().lostGoals;
    // Two moves of two reds each: 10 - 2 - 2 = 6 left, on the badge as well as in the sentence.
    EXPECT_EQ(lost.summary->text, "6 of 10 pieces still to find.");
    EXPECT_EQ(lost.badges[0]->GetGoalLeft(), 6);
    TapAndReload("Retry");
    EXPECT_EQ(screen(), "game") << "a retried level starts without its start dialog";
}

TEST_F(Shell, ALevelChangeDarkensTheOldSceneThenClearsOffTheNewOne) {
    SetUpLevels({PlayLevel({Goal("PieceCircle", 10, kRed)}, 6)});
    StartPlaying();
    BoardTestAccess::SetMoves(board(), 1);
    TwoTouchingReds();
    Drag(PiecesOfColour(kRed));
    RunUntil([&] { return screen() == "lost"; });
    Frames(kSlideFrames);
    // Finds and presses the button by hand instead of through Tap, whose 15 frames after the
    // release would swallow the start of the darkening that is to be measured.
    const auto buttons = shell().FocusableButtons();
    const auto retry = std::find_if(buttons.begin(), buttons.end(),
                                    [](const tessel::UIButton* b) { return b->node().name() == "Retry"; });
    ASSERT_NE(retry, buttons.end());
    const engine::Vec2 at = (*retry)->node().GetComponent<engine::RectTransform>()->screenRect().center();
    app().input().SetPointer(at, true);
    Frames(1);
    app().input().SetPointer(at, false);

    const engine::Ref<BubbleShooterLogic> old(board());
    engine::Ref<LevelFade> fade(*Find<LevelFade>());
    std::vector<float> out;
    // The limit of 60 frames ends the loop if the scene is never left. The coverage is read before
    // the frame runs, while the old scene and its fade surely still exist, so the last entry is
    // the darkness just before the change.
    while (old && out.size() < 60) {
        out.push_back(fade->coverage());
        Frames(1);
    }
    ASSERT_FALSE(old) << "the level is left";
    // The fade's length in frames, less one for rounding.
    EXPECT_GE(out.size(), static_cast<size_t>(LevelFade::FADE_OUT * 60) - 1) << "not at once";
    // Sorted means that the cover never grows lighter on the way out; equal values in a row are
    // allowed.
    EXPECT_TRUE(std::is_sorted(out.begin(), out.end()));
    EXPECT_GT(out.back(), 0.9f) << "dark before the new scene shows";

    // The old fade went with its scene, so the new scene's own has to be looked up.
    fade = engine::Ref<LevelFade>(*Find<LevelFade>());
    const float first = fade->coverage();
    EXPECT_GT(first, 0.8f) << "the new scene starts covered";
    // The 0.05 s are three frames to spare.
    RunFor(LevelFade::FADE_IN + 0.05);
    EXPECT_EQ(fade->coverage(), 0);
    // At zero coverage the cover is switched off altogether and not just left transparent.
    EXPECT_FALSE(fade->cover->node().activeSelf());
    EXPECT_EQ(screen(), "game");
}

TEST(LevelGoalsPanelText, SaysHowCloseTheLossWas) {
    struct Case {
        int left, required;
        const char* text;
    };
    // The count left matters, not just its share: 5 of 40 is a smaller part than 1 of 5, yet only
    // the latter is close. The cases also hold the singular "piece" and a loss with nothing left
    // to find.
    for (const auto c :
         {Case{2, 20, "So close! Only 2 pieces to go."}, Case{1, 5, "So close! Only 1 piece to go."},
          Case{4, 40, "So close! Only 4 pieces to go."}, Case{5, 40, "5 of 40 pieces still to find."},
          Case{8, 10, "8 of 10 pieces still to find."}, Case{0, 10, "Every goal was reached."}})
        EXPECT_EQ(LevelGoalsPanel::HowClose(c.left, c.required), c.text) << c.left << " of " << c.required;
}

// The title is a screen of its own: real pieces pour into a tray under the wordmark and tumble there,
// touching nothing of a level and drawing nothing from the shared random generator; PLAY lets them
// fall away and leaves none behind.
TEST_F(Shell, TheTitlePoursRealPiecesUnderTheWordmarkThatGoWithIt) {
    HomeAtStart();
    SetUpLevels({PlayLevel({Goal("PieceCircle", 10, kRed)})});
    // The shared generator is seeded here and a private one with the same seed below. After six
    // seconds both must give the same next value; a single draw by the title would have put the
    // shared one a step ahead.
    engine::Random::Seed(77);
    RunFor(6.0);
    ASSERT_EQ(screen(), "home");
    engine::RandomGenerator untouched;
    untouched.Seed(77);
    EXPECT_EQ(engine::Random::Value(), untouched.Value()) << "the title draws from its own generator";

    auto* title = Find<TitlePieces>();
    ASSERT_NE(title, nullptr);
    // These node pointers are good only while the title stands; after PLAY the pieces are gone,
    // and only the component is asked again.
    const std::vector<engine::Node*> poured = title->Pieces();
    ASSERT_GE(poured.size(), static_cast<size_t>(TitlePieces::kFewestPieces));
    EXPECT_LE(poured.size(), static_cast<size_t>(TitlePieces::kMostPieces));
    const auto* wordmark = Find<HomePopup>()->node().FindChild("Card")->FindChild("Wordmark");
    // Screen y grows upwards, so the wordmark's lower edge is its smallest y and the button's
    // upper edge its largest.
    const float wordmarkBottom = wordmark->GetComponent<engine::RectTransform>()->screenRect().min.y;
    const float playTop = Find<HomePopup>()
                              ->node()
                              .FindChild("Card")
                              ->FindChild("Play")
                              ->GetComponent<engine::RectTransform>()
                              ->screenRect()
                              .max.y;
    // The pieces live in world space and the wordmark in screen space; the camera brings both to
    // the same measure.
    const engine::Camera& camera = *engine::Camera::main(app());
    int fallen = 0;
    for (engine::Node* piece : poured) {
        const engine::Vec3 at = piece->position();
        EXPECT_GE(at.x, title->trayMin().x - 1) << "inside the tray's walls";
        EXPECT_LE(at.x, title->trayMax().x + 1);
        const float screenY = camera.WorldToScreenPoint(at).y;
        EXPECT_LT(screenY, wordmarkBottom) << "under the wordmark";
        EXPECT_GT(screenY, playTop) << "over PLAY";
        const auto* body = piece->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->bodyType(), engine::BodyType::Dynamic);
        // A piece counts as fallen once it is more than 60 below the top of the tray. Only more
        // than half must be, since some may still be dropping or lie high on the pile.
        fallen += at.y < title->trayMax().y - 60 ? 1 : 0;
    }
    EXPECT_GT(fallen, static_cast<int>(poured.size()) / 2) << "most have fallen to the pile";
    EXPECT_TRUE(board().pieces().empty()) << "none of them is the board's";

    Tap("Play");
    ASSERT_TRUE(board().initialised());
    // Taken straight after PLAY and compared once the title's pieces have gone, so that clearing
    // them is seen to take none of the board's along.
    const size_t boardPieces = board().pieces().size();
    Frames(kSlideFrames + 5);
    EXPECT_EQ(screen(), "ready");
    EXPECT_TRUE(title->Pieces().empty()) << "the title's pieces go with it";
    EXPECT_EQ(board().pieces().size(), boardPieces);
}

TEST_F(Shell, EscapeOnTheTitleAsksBeforeQuitting) {
    HomeAtStart();
    SetUpLevels({PlayLevel({Goal("PieceCircle", 10, kRed)})});
    Frames(kSlideFrames);
    Press(Key::Escape);
    Frames(kSlideFrames);
    ASSERT_EQ(screen(), "confirm");
    const std::set<std::string> shown = ShownTexts();
    EXPECT_TRUE(shown.contains(ScreenTexts::kQuitQuestion));
    EXPECT_TRUE(shown.contains(ScreenTexts::kQuitMessage));
    // The three ways out of the question are tried in turn: Escape and No both return to the home
    // screen with no quit asked for, and only Yes asks for it.
    Press(Key::Escape);
    Frames(2 * kSlideFrames);
    EXPECT_EQ(screen(), "home") << "Escape again stays";
    EXPECT_FALSE(app().quitRequested());

    Press(Key::Escape);
    Frames(kSlideFrames);
    Tap("No");
    Frames(2 * kSlideFrames);
    EXPECT_EQ(screen(), "home");
    EXPECT_FALSE(app().quitRequested());

    Press(Key::Escape);
    Frames(kSlideFrames);
    Tap("Yes");
    Frames(kSlideFrames);
    EXPECT_TRUE(app().quitRequested());
}

namespace {

// Whether the focus frame stands round the button, with its margin all round.
bool FramedBy(const engine::RectTransform& frame, const tessel::UIButton& button) {
    // Centres within a pixel of each other and a larger size both ways together mean a margin on
    // all four sides.
    const engine::ScreenRect f = frame.screenRect();
    const engine::ScreenRect b = button.node().GetComponent<engine::RectTransform>()->screenRect();
    const engine::Vec2 fc = f.center();
    const engine::Vec2 bc = b.center();
    return std::abs(fc.x - bc.x) < 1 && std::abs(fc.y - bc.y) < 1 && f.size().x > b.size().x &&
           f.size().y > b.size().y;
}

} // namespace

TEST_F(Shell, EveryScreenMarksItsFirstButtonFromItsFirstFrame) {
    HomeAtStart();
    SetUpLevels({PlayLevel({Goal("PieceCircle", 10, kRed)})});
    // Asks for three things at once: the right button has the focus, the frame is visible, and it
    // stands round that button where it is now, even in mid-slide.
    const auto marked = [&](const std::string& name) {
        const tessel::UIButton* focused = shell().FocusedButton();
        const auto& frame = *shell().focusFrame;
        return focused && focused->node().name() == name && frame.node().activeInHierarchy() &&
               FramedBy(frame, *focused);
    };
    // Each screen from the first frame it shows on, through its slide.
    const auto markedWhileShown = [&](const std::string& screenName, const std::string& first) {
        // Frames that still belong to another screen are skipped, so the count makes sure that the
        // loop checked something at all.
        int shown = 0;
        for (int i = 0; i < 3 * kSlideFrames; ++i) {
            Frames(1);
            if (screen() != screenName) continue;
            ++shown;
            EXPECT_TRUE(marked(first)) << screenName << " frame " << shown;
        }
        EXPECT_GT(shown, 0) << screenName << " never showed";
    };
    markedWhileShown("home", "Play");
    Press(Key::Down);
    EXPECT_TRUE(marked("Shooter")) << "Down goes to the button below";
    // The first Up returns to Play, the topmost button; the second goes past the top and wraps
    // round to Quit.
    Press(Key::Up);
    Press(Key::Up);
    EXPECT_TRUE(marked("Quit")) << "Up from the top goes round to the bottom";
    Tap("Settings");
    // The expected name comes from the popup's own list of buttons, so the test does not depend on
    // which one is first.
    markedWhileShown("settings", shell().FocusableButtons().front()->node().name());
    Press(Key::Escape);
    Frames(2 * kSlideFrames);
    Tap("Play");
    RunUntil([&] { return screen() == "ready"; });
    ASSERT_EQ(screen(), "ready");
    // With no button to mark, the frame must be hidden and not left where it last stood.
    EXPECT_FALSE(shell().focusFrame->node().activeInHierarchy()) << "the start dialog has no button";
}

TEST_F(Shell, InPlayTheFirstTabGoesToThePauseButtonAndTheArrowsBackToTheBoard) {
    SetUpLevels({PlayLevel({Goal("PieceCircle", 10, kRed)})});
    StartPlaying();
    // Past the buttons' touch guard, which takes the first moment of a run for a touch.
    Frames(15);
    ASSERT_EQ(screen(), "game");
    EXPECT_FALSE(shell().focusFrame->node().activeInHierarchy()) << "in play the keys are on the board";
    Press(Key::Tab);
    // Checked before its name is read, as in play there is normally no focused button and the
    // pointer is null.
    ASSERT_NE(shell().FocusedButton(), nullptr);
    EXPECT_EQ(shell().FocusedButton()->node().name(), "Pause");
    EXPECT_TRUE(shell().focusFrame->node().activeInHierarchy());
    Press(Key::Left);
    EXPECT_EQ(shell().FocusedButton(), nullptr) << "an arrow takes the keys back to the board";
    // The arrow gave up the focus, so Tab has to fetch the pause button again before Enter can
    // press it.
    Press(Key::Tab);
    Press(Key::Enter);
    // The button's short press animation, then its click.
    Frames(15);
    EXPECT_EQ(screen(), "pause") << "Enter presses the pause button";
    Frames(kSlideFrames);
    EXPECT_EQ(shell().FocusedButton()->node().name(), "Resume");
}

// The map is a path: the arrows go along it, up and right to later levels, down and left back.
TEST_F(Shell, TheArrowsMoveAlongTheLevelMapsPath) {
    HomeAtStart();
    SetUpLevels({PlayLevel({Goal("PieceCircle", 10, kRed)})}, DefaultLimits(), 7, 10, 20);
    Frames(kSlideFrames);
    Tap("Levels");
    Frames(kSlideFrames);
    ASSERT_EQ(screen(), "map");
    const auto focused = [&] { return shell().FocusedButton()->node().name(); };
    EXPECT_EQ(focused(), "Level20") << "the level reached";
    struct Step {
        Key key;
        const char* lands;
    };
    // Each step starts where the last one ended, two back and two forward to level 20. The focus
    // moves in the very frame of the key press, so no slide is waited for.
    for (const Step s : {Step{Key::Down, "Level19"}, Step{Key::Left, "Level18"}, Step{Key::Up, "Level19"},
                         Step{Key::Right, "Level20"}}) {
        Press(s.key);
        EXPECT_EQ(focused(), s.lands) << engine::KeyName(s.key);
    }
}

// A level's node is round: the keys' mark is a ring centred on it, where a frame's corners would stick out;
// the back button, a box, keeps the frame.
TEST_F(Shell, TheFocusMarkOnTheMapFollowsTheShapeOfTheButton) {
    HomeAtStart();
    SetUpLevels({PlayLevel({Goal("PieceCircle", 10, kRed)})}, DefaultLimits(), 7, 10, 20);
    Frames(kSlideFrames);
    OpenMap();
    const auto& frame = *shell().focusFrame;
    const auto& ring = *shell().focusRing;
    // The ring must be the only mark, stand round the button, and be as wide as it is high, or it
    // would be an oval.
    const auto ringed = [&] {
        const tessel::UIButton* focused = shell().FocusedButton();
        const engine::Vec2 size = ring.screenRect().size();
        return focused && ring.node().activeInHierarchy() && !frame.node().activeInHierarchy() &&
               FramedBy(ring, *focused) && std::abs(size.x - size.y) < 1;
    };
    EXPECT_TRUE(ringed()) << "the level reached, a larger node";
    // The level reached has a larger node than its neighbour, so the ring has to fit itself to
    // each button anew.
    Press(Key::Down);
    EXPECT_TRUE(ringed()) << "a node before it";
    Press(Key::Tab);
    // Compares the buttons themselves and not their names, so it is the map's own back button that
    // has the focus.
    ASSERT_EQ(shell().FocusedButton(), map().backButton.get());
    EXPECT_TRUE(frame.node().activeInHierarchy() && FramedBy(frame, *map().backButton));
    EXPECT_FALSE(ring.node().activeInHierarchy());
    Press(Key::Tab);
    EXPECT_TRUE(ringed()) << "back on the path";
}
