/*
 * Checks the geometry of the UI layer against numbers worked out by hand: canvas scale, anchored
 * rectangles, local scale, a horizontal row and animated positions. CanvasScaler and RectTransform
 * are first called directly, without a scene. The CanvasLayout tests then place boxes on the
 * canvas of a UIScene that gtest builds afresh for each test. A row is read after a frame has run,
 * while an Animator's starting pose is read straight after Play.
 */
#include "UITestSupport.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/HorizontalLayoutGroup.h"

#include <gtest/gtest.h>

namespace {

using engine::ScreenRect;
using engine::Vec2;

TEST(CanvasScaler, BlendsTheWidthAndHeightFitsOnALogarithmicScale) {
    struct Case {
        float width, height, match, expected;
    };
    engine::CanvasScaler scaler;
    scaler.referenceResolution = {1080, 1920};
    // The two ratios to the reference are mixed as logarithms: 2160 / 1080 = 2 and 1920 / 1920 = 1
    // at match 0.5 give 2^0.5 = 1.4142, where a plain average would give 1.5. Match 0 takes the
    // width ratio alone, match 1 the height ratio.
    for (auto c : {Case{540, 960, 0, 0.5f}, Case{1080, 2340, 1, 1.21875f}, Case{1080, 2340, 0, 1},
                   Case{2160, 1920, 0.5f, 1.41421356f}, Case{1920, 1080, 1, 0.5625f},
                   Case{1536, 2048, 0.5f, 1.23168f}}) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.width, c.height), c.expected, 1e-4f) << c.width << "x" << c.height;
    }
}

TEST(RectTransform, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
    const ScreenRect parent{{0, 0}, {1000, 500}};
    engine::RectTransform rect;
    // The insets come as left, right, top, bottom, so x runs from 10 to 1000 - 20 and y from 30 to
    // 500 - 40.
    rect.Stretch(10, 20, 30, 40);
    EXPECT_EQ(rect.RectIn(parent), (ScreenRect{{10, 30}, {980, 460}}));
    rect.Place({1, 0}, {-5, 5}, {100, 50});
    EXPECT_EQ(rect.RectIn(parent), (ScreenRect{{895, 5}, {995, 55}}));
    // With the anchors spread over the width, sizeDelta.x adds to the parent's 1000, giving 900.
    // In y both anchors sit at 250, so the top is 250 + 10 and the height is 80.
    rect.anchorMin = {0, 0.5f};
    rect.anchorMax = {1, 0.5f};
    rect.pivot = {0.5f, 0};
    rect.anchoredPosition = {0, 10};
    rect.sizeDelta = {-100, 80};
    EXPECT_EQ(rect.RectIn(parent), (ScreenRect{{50, 260}, {950, 340}}));
}

class CanvasLayout : public ::testing::Test {
protected:
    UIScene ui;
};

TEST_F(CanvasLayout, ALocalScaleShrinksTheNodeAndItsChildrenAboutThePivot) {
    auto& panel = ui.Box(ui.canvas(), "Panel", {100, 100}, {200, 200});
    panel.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    // Moving the pivot alone would shift the box, so it is put back at its centre.
    panel.GetComponent<engine::RectTransform>()->anchoredPosition = {200, 200};
    panel.SetLocalScale({0.5f, 0.5f, 1});
    auto& child = ui.Box(panel, "Child", {20, 0}, {100, 100});
    EXPECT_EQ(panel.GetComponent<engine::RectTransform>()->screenRect(),
              (ScreenRect{{150, 150}, {250, 250}}));
    // The child's unscaled left edge, 120, is drawn towards the panel's pivot: 200 + (120 - 200) /
    // 2 = 160.
    EXPECT_EQ(child.GetComponent<engine::RectTransform>()->screenRect(),
              (ScreenRect{{160, 150}, {210, 200}}));
}

TEST_F(CanvasLayout, ARowSharesItsRoomWhileEnabledAndKeepsThePlacesOnceDisabled) {
    auto& row = ui.canvas().CreateChild("Row");
    row.AddComponent<engine::RectTransform>().Place({0, 0}, {0, 0}, {600, 100});
    auto& group = row.AddComponent<engine::HorizontalLayoutGroup>();
    for (const char* name : {"A", "B", "C"}) ui.Box(row, name, {0, 0}, {100, 50});
    auto centre = [&](int i) {
        return row.child(static_cast<size_t>(i)).GetComponent<engine::RectTransform>()->screenRect().center();
    };
    ui.t.Frames(1);
    EXPECT_EQ(centre(0), (Vec2{100, 50}));
    EXPECT_EQ(centre(1), (Vec2{300, 50}));
    EXPECT_EQ(centre(2), (Vec2{500, 50}));

    // Negative padding widens the room to 700, from -50 to 650, so the outer centres lie half of a
    // 700 / 3 slot inside it.
    group.padding = {-50, -50, 0, 0};
    ui.t.Frames(1);
    EXPECT_NEAR(centre(0).x, -50 + 700.0f / 6, 1e-3f);
    EXPECT_NEAR(centre(2).x, 650 - 700.0f / 6, 1e-3f);

    group.SetEnabled(false);
    group.padding = {};
    group.spacing = 20;
    ui.t.Frames(1);
    EXPECT_NEAR(centre(0).x, -50 + 700.0f / 6, 1e-3f) << "a disabled row does not move its children";

    // Without the forced width the children keep their 100 and pack from the left: the second
    // centre is 100 + 20 + 50 = 170.
    group.childForceExpandWidth = false;
    group.SetEnabled(true);
    ui.t.Frames(1);
    EXPECT_EQ(centre(0), (Vec2{50, 50}));
    EXPECT_EQ(centre(1), (Vec2{170, 50}));
}

TEST_F(CanvasLayout, AnAnimatorPosesAtOnceAndItsTimeRunsOnPastTheEnd) {
    auto& panel = ui.Box(ui.canvas(), "Panel", {0, 0}, {100, 100});
    auto& animator = panel.AddComponent<engine::Animator>();
    animator.AddState("IN", engine::AnimationClip(0.5f).AnchoredPosition("", {0, -1000}, {0, 0}));
    animator.Play("IN", 0, 0.5f);
    EXPECT_EQ(panel.GetComponent<engine::RectTransform>()->anchoredPosition, (Vec2{0, -500}));
    // One second is two lengths of the 0.5 s clip, so the time goes from 0.5 to about 2.5 while
    // the position holds at the clip's end.
    ui.t.RunFor(1);
    const engine::AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(state.IsName("IN"));
    EXPECT_NEAR(state.normalizedTime, 2.5f, 0.05f);
    EXPECT_EQ(panel.GetComponent<engine::RectTransform>()->anchoredPosition, (Vec2{0, 0}));
}

TEST_F(CanvasLayout, AnUnknownStateIsReportedAndChangesNothing) {
    auto& panel = ui.Box(ui.canvas(), "Panel", {0, 0}, {100, 100});
    auto& animator = panel.AddComponent<engine::Animator>();
    animator.AddState("IN", engine::AnimationClip(0.5f));
    animator.Play("IN");
    animator.Play("OPEN");
    EXPECT_TRUE(ui.t.log().Contains("Animator on Panel has no state named OPEN"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("IN"));
}

} // namespace
