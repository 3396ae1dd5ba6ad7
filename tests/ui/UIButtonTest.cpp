/*
 * Drives buttons with a scripted pointer, frame by frame, and checks their picture, scale, sounds
 * and clicks. A press, move or release takes one frame, and a click comes either in the release
 * frame or later, when the button has come back to rest. The touch record is shared by the buttons
 * through static functions of UIButton, so it outlives a scene and has to be reset before a test
 * presses anything. Sounds are read from the log in the order they were asked for.
 */
#include "ui/UIButton.h"

#include "UITestSupport.h"
#include "platform/render/Sprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using tessel::UIButton;
using ::testing::ElementsAre;

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        // Past the guard window of the run's start, and clear of earlier runs in this process.
        ui.t.RunFor(0.3);
        UIButton::ResetTouch();
    }

    // The listener appends the button's name to clicks, so one list shows which buttons fired, how
    // often and in what order. A button needs a frame after this before it is pressed, which the
    // tests give it with Frames(1).
    UIButton& Button(const std::string& name, engine::Vec2 corner) {
        auto& button =
            ui.Box(ui.canvas(), name, corner, {100, 100}).AddComponent<UIButton>(ui.t.app().clock());
        button.imageUP = &up;
        button.imageDown = &down;
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    static float Scale(const UIButton& b) { return b.node().localScale().x; }
    const engine::Sprite* Picture(const UIButton& b) { return b.GetComponent<engine::Image>()->sprite; }
    double Now() { return ui.t.app().clock().time(); }

    UIScene ui;
    // Declared after ui because its constructor builds the sound manager inside that application.
    SoundLog sounds{ui.t.app()};
    engine::Sprite up;
    engine::Sprite down;
    std::vector<std::string> clicks;
    const engine::Vec2 a{100, 100};
    const engine::Vec2 b{300, 100};
    const engine::Vec2 inA{150, 150};
    const engine::Vec2 inB{350, 150};
    const engine::Vec2 outside{250, 500};
};

TEST_F(ButtonTest, APressShowsThePressedPictureShrinksAndSounds) {
    auto& button = Button("A", a);
    ui.t.Frames(1);
    ui.Press(inA);
    EXPECT_EQ(Picture(button), &down);
    EXPECT_FLOAT_EQ(Scale(button), UIButton::DOWN_SCALE);
    EXPECT_THAT(sounds.Requested(), ElementsAre("BUTTON_DOWN"));
    EXPECT_TRUE(UIButton::TouchInUse());
}

TEST_F(ButtonTest, AClickFiresOnceATenthOfASecondAfterTheReleaseAsTheButtonComesToRest) {
    auto& button = Button("A", a);
    ui.t.Frames(1);
    ui.Press(inA);
    ui.Release(inA);
    const double released = Now();
    float scaleBefore = Scale(button);
    // The scale is taken before each frame, so at the end scaleBefore is the last one seen before
    // the click. The one-second bound ends the loop if no click comes.
    while (clicks.empty() && Now() < released + 1) {
        scaleBefore = Scale(button);
        ui.t.Frames(1);
    }
    const double fired = Now();
    const double frame = engine::Clock::kFixedStep;
    // Time moves in whole frames, so the click may come up to one frame before TIME_LIMIT but not
    // after it.
    EXPECT_GE(fired - released, UIButton::TIME_LIMIT - frame - 1e-6);
    EXPECT_LE(fired - released, UIButton::TIME_LIMIT + 1e-6);
    EXPECT_GT(scaleBefore, UIButton::DOWN_SCALE);
    EXPECT_LT(scaleBefore, 0.98f);
    EXPECT_FLOAT_EQ(Scale(button), 1);
    EXPECT_EQ(Picture(button), &up);
    // The extra half second gives a second click time to show up; the list must still hold one.
    ui.t.RunFor(0.5);
    EXPECT_THAT(clicks, ElementsAre("A"));
    EXPECT_THAT(sounds.Requested(), ElementsAre("BUTTON_DOWN", "SOUND_BUTTON_OUT"));
}

TEST_F(ButtonTest, AButtonThatFiresOnReleaseFiresBeforeTheClickSoundAndOnlyOnce) {
    auto& button = Button("A", a);
    button.invokeOnlyOnRelease = true;
    std::vector<std::string> soundsAtClick;
    // Copies the sound log at the moment of the click. It holds only the press sound there, which
    // proves that SOUND_BUTTON_OUT is asked for after the listeners have run.
    button.onClick.AddListener([&] { soundsAtClick = sounds.Requested(); });
    ui.t.Frames(1);
    ui.Press(inA);
    ui.Release(inA);
    EXPECT_THAT(clicks, ElementsAre("A"));
    EXPECT_THAT(soundsAtClick, ElementsAre("BUTTON_DOWN"));
    ui.t.RunFor(0.5);
    EXPECT_THAT(clicks, ElementsAre("A"));
    EXPECT_THAT(sounds.Requested(), ElementsAre("BUTTON_DOWN", "SOUND_BUTTON_OUT"));
}

TEST_F(ButtonTest, DraggingOffBeforeTheReleaseCancelsWithItsSound) {
    auto& button = Button("A", a);
    ui.t.Frames(1);
    ui.Press(inA);
    ui.MoveTo(outside);
    ui.Release(outside);
    ui.t.RunFor(0.5);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FLOAT_EQ(Scale(button), 1);
    EXPECT_EQ(Picture(button), &up);
    // A cancelled press ends with SOUND_BUTTON_OVER, where a click ends with SOUND_BUTTON_OUT.
    EXPECT_THAT(sounds.Requested(), ElementsAre("BUTTON_DOWN", "SOUND_BUTTON_OVER"));
}

TEST_F(ButtonTest, WithoutSoundsOnlyTheClickIsHeard) {
    auto& button = Button("A", a);
    button.playSounds = false;
    ui.t.Frames(1);
    ui.Press(inA);
    ui.MoveTo(outside);
    ui.Release(outside);
    ui.t.RunFor(0.3);
    // Ends the touch that the cancelled press began, so the tap starts a new one. playSounds
    // silences the press and cancel sounds, but not the click's.
    UIButton::ResetTouch();
    ui.Tap(inA);
    ui.t.RunFor(0.3);
    EXPECT_THAT(clicks, ElementsAre("A"));
    EXPECT_THAT(sounds.Requested(), ElementsAre("SOUND_BUTTON_OUT"));
}

TEST_F(ButtonTest, AButtonPressedWhileAnotherBeganTheTouchCannotFireUnlessItIgnoresTheGuard) {
    struct Case {
        bool checkLastTouchTime;
        bool invokeOnlyOnRelease;
        bool bFires;
    };
    for (auto c : {Case{true, true, false}, Case{true, false, false}, Case{false, true, true},
                   Case{false, false, true}}) {
        // Each case gets its own scene, and the shared touch is cleared again, so nothing from the
        // case before can block or allow a click.
        UIScene scene;
        scene.t.RunFor(0.3);
        UIButton::ResetTouch();
        std::vector<std::string> fired;
        auto make = [&](const std::string& name, engine::Vec2 corner) -> UIButton& {
            auto& button = scene.Box(scene.canvas(), name, corner, {100, 100})
                               .AddComponent<UIButton>(scene.t.app().clock());
            button.checkLastTouchTime = c.checkLastTouchTime;
            button.invokeOnlyOnRelease = c.invokeOnlyOnRelease;
            button.onClick.AddListener([&fired, name] { fired.push_back(name); });
            return button;
        };
        make("A", a);
        make("B", b);
        scene.t.Frames(1);
        const double start = scene.t.app().clock().time();
        scene.Tap(inA);
        // Tap has used two frames already, so only the rest of the 0.12 s is run. B is then
        // pressed while A's touch is still in use.
        scene.t.RunFor(start + 0.12 - scene.t.app().clock().time());
        scene.Tap(inB);
        scene.t.RunFor(0.5);
        const std::vector<std::string> expected =
            c.bFires ? std::vector<std::string>{"A", "B"} : std::vector<std::string>{"A"};
        EXPECT_EQ(fired, expected) << c.checkLastTouchTime << " " << c.invokeOnlyOnRelease;
    }
}

TEST_F(ButtonTest, ResettingTheTouchLetsTheNextPressBeginANewSequence) {
    Button("A", a).invokeOnlyOnRelease = true;
    Button("B", b).invokeOnlyOnRelease = true;
    ui.t.Frames(1);
    ui.Tap(inA);
    // No time passes between the two taps, so it is the reset alone that lets B fire.
    UIButton::ResetTouch();
    ui.Tap(inB);
    ui.t.RunFor(0.5);
    EXPECT_THAT(clicks, ElementsAre("A", "B"));
}

TEST_F(ButtonTest, APressDuringTheOwnClickAnimationOnlyExtendsTheTouch) {
    auto& button = Button("A", a);
    ui.t.Frames(1);
    // The first press is handled in the next frame, one step from now.
    const double first = Now() + engine::Clock::kFixedStep;
    ui.Tap(inA);
    ui.t.Frames(1);
    ui.Press(inA);
    EXPECT_GT(Scale(button), UIButton::DOWN_SCALE + 1e-4f) << "no pressed state";
    EXPECT_THAT(sounds.Requested(), ElementsAre("BUTTON_DOWN", "SOUND_BUTTON_OUT"));
    // The second press comes three frames after the first, so at 0.22 s it is about 0.17 s old at
    // 60 frames a second. The touch is still in use on its account.
    ui.t.RunFor(first + 0.22 - Now());
    EXPECT_TRUE(UIButton::TouchInUse()) << "the second press was recorded";
}

} // namespace
