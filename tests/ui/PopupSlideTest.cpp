/*
 * Checks the timing of the slides that open and close a popup, by reading the state of its
 * Animator frame by frame. Hiding during the slide-in starts the slide-out at the mirrored time,
 * and the popup stays visible until a check finds that slide at its end. A helper component hides
 * the popup at a chosen moment inside a frame's update, which calls made between frames could not
 * do. The remaining tests cover popups without an Animator and repeated hiding.
 */
#include "PopupTestSupport.h"

#include <gtest/gtest.h>

namespace popup_test {
namespace {

using tessel::PopupPriority;

// Runs in the frame's update after the queue has checked the slide, so it sees the time the check saw.
class HideWhenSlideInReaches : public engine::Component {
public:
    tessel::BasePopup* popup = nullptr;
    float at = 0;
    bool hideTwice = false;
    // Read in the same update as the hide, before time moves on.
    engine::AnimatorStateInfo afterHide;
    bool fired = false;

protected:
    void Update() override {
        const auto& animator = *popup->GetComponent<engine::Animator>();
        const engine::AnimatorStateInfo now = animator.GetCurrentAnimatorStateInfo(0);
        // Acts once, on the slide-in only. The small margin absorbs rounding, since a time summed
        // from frame steps may fall just short of 0.3.
        if (fired || !now.IsName("IN") || now.normalizedTime < at - 1e-4f) return;
        popup->hide();
        if (hideTwice) popup->hide();
        afterHide = animator.GetCurrentAnimatorStateInfo(0);
        fired = true;
    }
};

class PopupSlide : public PopupFixture {
protected:
    engine::AnimatorStateInfo State() {
        return Get<Alpha>().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0);
    }
};

TEST_F(PopupSlide, HidingDuringTheSlideInReversesFromTheMirrorPointAndEndsAtOne) {
    for (const bool hideTwice : {false, true}) {
        // The fixture resets the queue once per test, so the second round needs its own reset.
        tessel::Popups::ForgetRun();
        CreatePopups();
        auto& trigger = t.Root("Trigger").AddComponent<HideWhenSlideInReaches>();
        trigger.popup = &Get<Alpha>();
        trigger.at = 0.3f;
        trigger.hideTwice = hideTwice;
        Get<Alpha>().Request(PopupPriority::NORMAL, false);
        while (!trigger.fired) t.Frames(1);
        EXPECT_TRUE(trigger.afterHide.IsName("OUT")) << hideTwice;
        // The mirror of 0.3 is 1 - 0.3 = 0.7. A second hide must not mirror it back to 0.3.
        EXPECT_NEAR(trigger.afterHide.normalizedTime, 0.7f, 1e-4f) << hideTwice;
        float lastSeen = State().normalizedTime;
        while (Get<Alpha>().IsVisible()) {
            // Each pass looks at the time the previous frame ended with, so a popup that outlives
            // its slide by a frame fails here. The check after the loop catches one that closes
            // too early.
            EXPECT_LT(lastSeen, 1.0f) << "still open after its slide reached the end";
            lastSeen = State().normalizedTime;
            t.Frames(1);
        }
        EXPECT_GE(lastSeen, 1.0f) << hideTwice;
        EXPECT_FALSE(popups().isThereAnyPopupShown());
        trigger.node().Destroy();
        // Alpha goes before the queue object, because Get needs that object to find it.
        Get<Alpha>().node().Destroy();
        popups().node().Destroy();
        t.Frames(1);
    }
}

TEST_F(PopupSlide, ASlideThatIsOverAtTheFirstCheckEndsAtTheSecond) {
    CreatePopups();
    Get<Alpha>().Request(PopupPriority::NORMAL, false);
    // Reversed before any check: the slide-out starts at its end.
    Get<Alpha>().hide();
    EXPECT_TRUE(State().IsName("OUT"));
    EXPECT_GE(State().normalizedTime, 1.0f);
    t.Frames(1);
    EXPECT_TRUE(Get<Alpha>().IsVisible());
    EXPECT_TRUE(Get<Alpha>().animating());
    t.Frames(1);
    EXPECT_FALSE(Get<Alpha>().IsVisible());
}

TEST_F(PopupSlide, TheQueueReportsTheCurrentPopupAnimatingOnlyWhileItSlides) {
    CreatePopups();
    EXPECT_FALSE(popups().isThereAnyPopupAnymating());
    Get<Alpha>().Request(PopupPriority::NORMAL, false);
    EXPECT_TRUE(popups().isThereAnyPopupAnymating());
    Settle();
    // At rest the popup is visible but no longer counts as animating.
    EXPECT_FALSE(popups().isThereAnyPopupAnymating());
    EXPECT_TRUE(Get<Alpha>().IsVisible());
    Get<Alpha>().hide();
    EXPECT_TRUE(popups().isThereAnyPopupAnymating());
}

TEST_F(PopupSlide, APopupWithoutAnAnimatorOpensAndClosesAtOnce) {
    CreatePopups(false);
    int completions = 0;
    Get<Alpha>().Request(PopupPriority::NORMAL, false, [&] { ++completions; });
    EXPECT_TRUE(Get<Alpha>().IsVisible());
    EXPECT_FALSE(Get<Alpha>().animating());
    // With no slide to wait for, the popup is hidden and its completion has run by the time hide()
    // returns.
    Get<Alpha>().hide();
    EXPECT_FALSE(Get<Alpha>().IsVisible());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(popups().isThereAnyPopupShown());
}

TEST_F(PopupSlide, HidingAnInactivePopupDoesNothing) {
    CreatePopups();
    int completions = 0;
    Get<Alpha>().Request(PopupPriority::NORMAL, false, [&] { ++completions; });
    Settle();
    Get<Alpha>().hide();
    Settle();
    // The popup is already closed, so this must not run the completion again.
    Get<Alpha>().hide();
    Settle();
    EXPECT_EQ(completions, 1);
}

} // namespace
} // namespace popup_test
