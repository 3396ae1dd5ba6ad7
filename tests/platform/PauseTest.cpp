/*
 * Checks that pausing the application stops game time, waiting tasks, scaled animations and sound,
 * while an animator on unscaled time carries on, and that everything continues from where it
 * stopped. One component waits a second and logs each pause message it receives, and two animators
 * play the same clip on different time.
 */
#include "platform/audio/NullAudioDevice.h"
#include "platform/ui/Animator.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Pausable : engine::Component {
    std::vector<bool> heard;
    bool resumed = false;

    engine::FrameTask WaitASecond() {
        co_await engine::WaitForSeconds{1};
        resumed = true;
    }

protected:
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

engine::Animator& Slide(engine::Node& node, bool unscaled) {
    auto& animator = node.AddComponent<engine::Animator>();
    animator.unscaledTime = unscaled;
    animator.AddState("IN", engine::AnimationClip(1));
    animator.Play("IN");
    return animator;
}

} // namespace

TEST(Pause, GameTimeAndSoundStandStillWhileTheInterfaceRunsOn) {
    TestApp t;
    auto& c = t.Root("c").AddComponent<Pausable>();
    engine::Animator& game = Slide(t.Root("game"), false);
    engine::Animator& ui = Slide(t.Root("ui"), true);
    c.StartTask(c.WaitASecond());
    // Half a second passes, so half of the wait and half of the game clip are still to come.
    t.Frames(30);
    const double pausedAt = t.app().clock().time();

    t.app().SetPaused(true);
    t.app().SetPaused(true);
    // Two seconds would be ample to finish both if they were still running.
    t.Frames(120);
    EXPECT_EQ(t.app().clock().time(), pausedAt);
    EXPECT_FALSE(c.resumed) << "a half-second wait left stays left";
    EXPECT_TRUE(dynamic_cast<engine::NullAudioDevice&>(t.app().audio()).paused());
    EXPECT_LT(game.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f);
    EXPECT_GE(ui.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);

    t.app().SetPaused(false);
    // Makes 59 frames of unpaused time, just short of the second; two more pass it.
    t.Frames(29);
    EXPECT_FALSE(c.resumed);
    t.Frames(2);
    EXPECT_TRUE(c.resumed);
    EXPECT_FALSE(dynamic_cast<engine::NullAudioDevice&>(t.app().audio()).paused());
    EXPECT_EQ(c.heard, (std::vector<bool>{true, false})) << "each change is heard once";
}
