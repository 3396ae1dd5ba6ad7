// The whole game by one hand alone: every screen, the board, the level's end dialogs and the pause, by
// the keyboard and by a game controller's buttons, never the pointer.
#include "board/BoardCursor.h"
#include "board/BoardScenario.h"
#include "levels/LevelManager.h"
#include "platform/Input.h"
#include "platform/ui/Text.h"
#include "shell/GameShell.h"
#include "shell/SettingsPopup.h"
#include "ui/Popups.h"
#include "ui/UIButton.h"

#include <string>

using engine::Key;
using engine::PadButton;

namespace {

constexpr int kRed = 0;
constexpr int kSlideFrames = 25;

// What the hand does, by keys or by the pad's buttons.
enum class Act { Right, Choose, Back, Pause };

struct Hand {
    const char* name;
    bool pad;
};

class HandsAlone : public BoardScenario, public ::testing::WithParamInterface<Hand> {
protected:
    GameShell& shell() { return *GameShell::Instance(); }
    std::string screen() { return shell().ScreenName(); }
    std::string focused() {
        const tessel::UIButton* button = shell().FocusedButton();
        return button ? button->node().name() : std::string("none");
    }
    void Set(Act act, bool down) {
        engine::Input& in = app().input();
        if (GetParam().pad) {
            const PadButton buttons[] = {PadButton::Right, PadButton::A, PadButton::B, PadButton::Start};
            in.SetButton(buttons[static_cast<int>(act)], down);
        } else {
            const Key keys[] = {Key::Right, Key::Enter, Key::Escape, Key::Escape};
            in.SetKey(keys[static_cast<int>(act)], down);
        }
        Frames(1);
    }
    void Do(Act act) {
        Set(act, true);
        Set(act, false);
    }
    // Moves the focus along the screen's buttons until it is on `name`; fails when it never comes.
    void FocusOn(const std::string& name) {
        for (int i = 0; i < 12 && focused() != name; ++i) Do(Act::Right);
        ASSERT_EQ(focused(), name) << "on the " << screen() << " screen";
    }
    void Choose(const std::string& name) {
        FocusOn(name);
        Do(Act::Choose);
        Frames(kSlideFrames);
    }
    // Chooses a button that loads the game scene again, and waits for the new board.
    void ChooseAndReload(const std::string& name) {
        const engine::Ref<BubbleShooterLogic> old(&board());
        Choose(name);
        RunUntil([&] { return !old; }, 2.0);
        ASSERT_FALSE(old) << name << " loads the game scene again";
        Frames(kSlideFrames);
    }
    // Two touching reds with the cursor on the first: the chain key held, the arrow adds the second,
    // letting go pops them.
    void ChainTwoReds() {
        Freeze();
        ParkAll();
        auto reds = PiecesOfColour(kRed);
        PlaceRow({reds[0], reds[1]}, {-100, 450}, {45, 0});
        Frames(1);
        shell().cursor->PlaceOn(*reds[0]);
        Set(Act::Choose, true);
        Do(Act::Right);
        EXPECT_EQ(board().chain().size(), 2u) << "the arrow adds the piece that way";
        Set(Act::Choose, false);
    }
};

} // namespace

TEST_P(HandsAlone, PlaysEveryScreenTheBoardAndBothEndsOfALevel) {
    HomeAtStart();
    // Level 1 is won by one chain of two reds; level 2, with a move only, is lost by it.
    SetUpLevels(
        {PlayLevel({Goal("PieceCircle", 2, kRed)}, 20), PlayLevel({Goal("PieceCircle", 10, kRed)}, 1)});
    Frames(kSlideFrames);
    ASSERT_EQ(screen(), "home");
    EXPECT_EQ(focused(), "Play") << "the focus starts on PLAY";

    Choose("Settings");
    ASSERT_EQ(screen(), "settings");
    auto* settings = tessel::Popups::Get<SettingsPopup>(app());
    const std::string music = settings->musicField->text;
    Choose("Music");
    EXPECT_NE(settings->musicField->text, music) << "the switch turns";
    Do(Act::Back);
    Frames(kSlideFrames);
    ASSERT_EQ(screen(), "home");

    Choose("Levels");
    ASSERT_EQ(screen(), "map");
    Do(Act::Back);
    Frames(kSlideFrames);
    ASSERT_EQ(screen(), "home");

    Choose("Play");
    ASSERT_EQ(screen(), "ready");
    Do(Act::Choose);
    ASSERT_EQ(screen(), "game");
    Do(Act::Pause);
    EXPECT_EQ(screen(), "pause");
    EXPECT_TRUE(app().paused());
    Frames(kSlideFrames);
    Do(Act::Back);
    Frames(kSlideFrames);
    EXPECT_FALSE(app().paused()) << "back from the pause goes on";

    ChainTwoReds();
    Frames(5);
    RunUntil([&] { return screen() == "won"; });
    ASSERT_EQ(screen(), "won");
    // The chain key skips the moves' turning in, as a tap does.
    Frames(30);
    Do(Act::Choose);
    RunUntil([&] { return board().YouWonDialog->FindChild("Card")->activeInHierarchy(); }, 0.5);
    EXPECT_TRUE(board().YouWonDialog->FindChild("Card")->activeInHierarchy()) << "the bonus was skipped";
    WaitForTheWinCard();
    ChooseAndReload("Next");
    EXPECT_EQ(board().levelManager()->currentLevelInitialised, 2);

    ASSERT_EQ(screen(), "ready");
    Do(Act::Choose);
    ChainTwoReds();
    RunUntil([&] { return screen() == "lost"; });
    ASSERT_EQ(screen(), "lost");
    ChooseAndReload("Retry");
    EXPECT_EQ(board().levelManager()->currentLevelInitialised, 2) << "the same level again";
    EXPECT_EQ(screen(), "game") << "a level tried again starts without its start dialog";

    Do(Act::Pause);
    Frames(kSlideFrames);
    ASSERT_EQ(screen(), "pause");
    ChooseAndReload("Home");
    EXPECT_EQ(screen(), "home");
}

INSTANTIATE_TEST_SUITE_P(ByOneHand, HandsAlone, ::testing::Values(Hand{"keys", false}, Hand{"pad", true}),
                         [](const auto& test) { return std::string(test.param.name); });
