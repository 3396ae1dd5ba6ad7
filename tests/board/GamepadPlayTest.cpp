// A game controller plays the board through SDL's game controller API: a virtual pad, plugged in while
// the game runs, whose buttons and stick SDL turns into the same events a real one sends. Runs where
// a display exists (xvfb-run -a), and is skipped elsewhere.
#include "board/BoardCursor.h"
#include "board/BoardScenario.h"
#include "shell/GameShell.h"

#include <SDL.h>
#include <cstdlib>

namespace {

// The colours serve both as the goals' last argument and as the index into the board's collected
// counts.
constexpr int kRed = 0;
constexpr int kBlue = 1;

// What the pad's motors were asked for.
struct Motors {
    // Each call counts as a request, also one with both motors at zero; only a call with some
    // strength counts as strong.
    int requests = 0;
    int strong = 0;
};

// SDL calls this with the userdata given in the pad's description, which is the fixture's motors.
// Returning 0 reports success.
int SDLCALL Rumble(void* userdata, Uint16 low, Uint16 high) {
    auto* motors = static_cast<Motors*>(userdata);
    ++motors->requests;
    if (low > 0 || high > 0) ++motors->strong;
    return 0;
}

} // namespace

class GamepadPlay : public BoardScenario {
protected:
    void SetUp() override {
        // A skip here leaves SetUp at once and the test body does not run, but TearDown still
        // does, with no pad attached.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        // SDL hands a pad's events only to the window with the keyboard's focus, which other tests' windows
        // on the same display may hold.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        Windowed();
        SetUpLevels({PlayLevel({Goal("PieceCircle", 30, kRed), Goal("PieceSquare", 30, kBlue)})});
        IgnoreWindowEvents();
        StartPlaying();
        PlugIn();
    }
    void TearDown() override {
        // The index is negative when SetUp was skipped or attaching failed, and then there is
        // nothing to detach.
        if (_device >= 0) Unplug();
    }
    void PlugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // Shifting 1 by the count and taking 1 away sets one bit for each button: a count of 4
        // would give binary 1111. The axes' mask is made the same way.
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "test pad";
        desc.userdata = &motors;
        desc.Rumble = Rumble;
        _device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(_device, 0) << SDL_GetError();
        // The virtual buttons and axes are set through an opened joystick, so the handle stays
        // open until Unplug.
        _joystick = SDL_JoystickOpen(_device);
        ASSERT_NE(_joystick, nullptr) << SDL_GetError();
        // The frames let the game take in SDL's events for the new pad before a test presses
        // anything.
        Frames(2);
    }
    void Unplug() {
        // The handle is closed before its device goes, and the index is reset so that TearDown
        // does not detach the same pad twice.
        SDL_JoystickClose(_joystick);
        SDL_JoystickDetachVirtual(_device);
        _device = -1;
        Frames(2);
    }
    // Setting the button only changes the virtual pad's state; the frame that follows lets the
    // game see it. Tap therefore spends one frame down and one up.
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(_joystick, button, down ? 1 : 0);
        Frames(1);
    }
    void Tap(SDL_GameControllerButton button) {
        Button(button, true);
        Button(button, false);
    }
    void Stick(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(_joystick, axis, value);
        Frames(1);
    }
    BoardCursor& cursor() { return *GameShell::Instance()->cursor; }
    size_t ChainLength() { return BoardTestAccess::Chain(board()).size(); }

    // SDL holds a pointer to this while the pad is attached, so TearDown unplugs the pad before
    // the fixture is destroyed.
    Motors motors;

private:
    int _device = -1;
    SDL_Joystick* _joystick = nullptr;
};

TEST_F(GamepadPlay, TheDpadAndStickWalkAChainThatAHoldsAndLettingGoPopsWithRumble) {
    auto reds = PiecesOfColour(kRed);
    const std::vector<Bubble*> row{reds[0], reds[1], reds[2], reds[3]};
    PlaceRow(row, {-90, 450}, {45, 0});
    cursor().PlaceOn(*row[0]);
    // Losing the focus pauses the game, so the test stops here rather than failing later on
    // presses that do nothing.
    ASSERT_FALSE(app().paused()) << "the display took the focus away from the window";

    Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(ChainLength(), 1u) << "A starts a chain at the cursor";
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(ChainLength(), 3u);
    // The stick: a small drift does nothing, a push past half its throw is one step.
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 6000);
    EXPECT_EQ(ChainLength(), 3u) << "a drifting stick";
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    // 20000 is about 61 percent, still past half, so the stick has not come back and no second
    // step is due.
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 20000);
    EXPECT_EQ(ChainLength(), 4u) << "one push is one step, however long it is held";
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_GT(motors.strong, 0) << "each piece that joins rumbles the pad";

    Button(SDL_CONTROLLER_BUTTON_A, false);
    // Popping takes some frames, so this waits up to 90 of them for the move to be spent; the
    // check below fails if it never is.
    for (int i = 0; i < 90 && board().movesLeft() != 19; ++i) Frames(1);
    EXPECT_EQ(board().movesLeft(), 19) << "letting go of A pops the chain";
    EXPECT_EQ(board().collected()[kRed], 4);
}

TEST_F(GamepadPlay, StartPausesAndGoesOnAndBGoesBack) {
    Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(app().paused());
    EXPECT_EQ(GameShell::Instance()->ScreenName(), "pause");
    // The pause screen gets 30 frames to settle before the next press.
    Frames(30);
    Tap(SDL_CONTROLLER_BUTTON_B);
    for (int i = 0; i < 60 && app().paused(); ++i) Frames(1);
    EXPECT_FALSE(app().paused()) << "B on the pause screen goes back to the game";
    Frames(10);
    Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(app().paused());
    Frames(30);
    Tap(SDL_CONTROLLER_BUTTON_START);
    for (int i = 0; i < 60 && app().paused(); ++i) Frames(1);
    EXPECT_FALSE(app().paused()) << "and so does Start";
}

TEST_F(GamepadPlay, UnpluggingAPadLetsGoOfWhatItHeldAndAPadPluggedInLaterPlays) {
    // The button is left down on purpose: the pad goes away without sending a release.
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_TRUE(app().input().GetButton(engine::PadButton::Left));
    Unplug();
    EXPECT_FALSE(app().input().GetButton(engine::PadButton::Left)) << "no direction stays pressed for good";
    PlugIn();
    Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(app().paused()) << "the pad plugged in while the game runs plays";
}
