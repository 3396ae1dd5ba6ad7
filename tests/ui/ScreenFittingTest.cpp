/*
 * Checks the components that adapt a canvas, a camera and a layout row to the screen's shape. The
 * scaler and camera tests set the screen size first and look right after AddComponent, without
 * running a frame, so those two components must act as they are added. The orientation tests share
 * a fixture: Create builds the canvas, Screen changes the size, and the effect shows in the frames
 * run afterwards.
 */
#include "app/CanvasScalerExtension.h"
#include "app/FixAspectRatio.h"
#include "app/FixCameraAspectRatio.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace {

using engine::DeviceOrientation;
using engine::Vec2;

TEST(CanvasScalerExtension, ScreensWiderThanPointSixFitTheHeight) {
    struct Case {
        int width, height;
        float match;
    };
    // 1080 / 1800 is 0.6000000238 in single precision: just above the threshold.
    for (auto c :
         {Case{1080, 1800, 1}, Case{1080, 1920, 0.5f}, Case{1536, 2048, 1}, Case{1080, 1801, 0.5f}}) {
        TestApp t;
        t.app().screen().SetSize(c.width, c.height);
        auto& node = t.Root("Canvas");
        auto& scaler = node.AddComponent<engine::CanvasScaler>();
        // The start value 0.25 matches neither outcome, so both results prove a write. 1080 / 1801
        // is about 0.5997, just under the threshold, and gives 0.5.
        scaler.matchWidthOrHeight = 0.25f;
        node.AddComponent<CanvasScalerExtension>();
        EXPECT_EQ(scaler.matchWidthOrHeight, c.match) << c.width << "x" << c.height;
    }
}

TEST(FixCameraAspectRatio, ANarrowerScreenShowsMoreHeightSoTheWidthFits) {
    struct Case {
        int width, height;
        float size;
    };
    // 1080 / 2340 is about 0.4615 against 0.5625 for 9:16, so the size grows to 10 * 0.5625 /
    // 0.4615 = 12.1875. At 9:16 or wider it stays 10.
    for (auto c : {Case{1080, 2340, 12.1875f}, Case{1536, 2048, 10}, Case{1080, 1920, 10}}) {
        TestApp t;
        t.app().screen().SetSize(c.width, c.height);
        auto& node = t.Root("Main Camera");
        auto& camera = node.AddComponent<engine::Camera>();
        camera.orthographicSize = 10;
        node.AddComponent<FixCameraAspectRatio>();
        EXPECT_NEAR(camera.orthographicSize, c.size, 1e-4f) << c.width << "x" << c.height;
    }
}

TEST(FixCameraAspectRatio, WithoutACameraItSaysSoAndCarriesOn) {
    TestApp t;
    t.Root("Fit").AddComponent<FixCameraAspectRatio>();
    EXPECT_TRUE(t.log().Contains("FixCameraAspectRatio on Fit found no main camera to fit"));
}

// A device lying on its back: the reading says nothing about the screen's shape.
class FaceUpDevice : public FixAspectRatio {
protected:
    DeviceOrientation ReadOrientation() const override { return DeviceOrientation::FaceUp; }
};

class OrientationTest : public ::testing::Test {
protected:
    template <class Fix = FixAspectRatio> Fix& Create(bool withRow = true) {
        auto& canvas = t.Root("Canvas");
        scaler = &canvas.AddComponent<engine::CanvasScaler>();
        // A 1 x 1 reference and a disabled row match no expected layout, so a difference must come
        // from the component. Its fields are filled in after AddComponent, so the layout has to
        // wait for a frame. Without a row, layoutGroup stays null.
        scaler->referenceResolution = {1, 1};
        if (withRow) {
            row = &canvas.CreateChild("Row").AddComponent<engine::HorizontalLayoutGroup>();
            row->SetEnabled(false);
        }
        auto& fix = canvas.AddComponent<Fix>();
        fix.scaler = scaler;
        fix.layoutGroup = row;
        fix.onOrientationChanged.AddListener([this] { ++changes; });
        return fix;
    }
    void Screen(int width, int height) { t.app().screen().SetSize(width, height); }
    // The row's enabled flag after each of the next frames.
    std::vector<bool> RowEnabledOver(int frames) {
        std::vector<bool> out;
        for (int i = 0; i < frames; ++i) {
            // The flag is read once the frame is over, so entry 0 is the state after one frame.
            // Create must have made a row.
            t.Frames(1);
            out.push_back(row->enabled());
        }
        return out;
    }

    TestApp t;
    engine::CanvasScaler* scaler = nullptr;
    engine::HorizontalLayoutGroup* row = nullptr;
    int changes = 0;
};

TEST_F(OrientationTest, TheFirstFrameAppliesThePortraitLayoutOnce) {
    Screen(1080, 1920);
    auto& fix = Create();
    // Switched on in the first frame, the row is still on after the second and off after the
    // third.
    EXPECT_EQ(RowEnabledOver(4), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(scaler->referenceResolution, (Vec2{1080, 1920}));
    EXPECT_EQ(row->padding, (engine::RectOffset{-50, -50, 0, 0}));
    EXPECT_EQ(fix.appliedOrientation(), DeviceOrientation::Portrait);
    EXPECT_FALSE(fix.isLandscape());
}

TEST_F(OrientationTest, TurningToLandscapeSwitchesTheReferenceAndPadding) {
    Screen(1080, 1920);
    auto& fix = Create();
    t.Frames(5);
    Screen(1920, 1080);
    EXPECT_EQ(RowEnabledOver(3), (std::vector<bool>{true, true, false}));
    // The count includes the first portrait layout, so the turn itself adds one.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(scaler->referenceResolution, (Vec2{1920, 1080}));
    EXPECT_EQ(row->padding, (engine::RectOffset{-100, -100, 0, 0}));
    EXPECT_EQ(fix.appliedOrientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_TRUE(fix.isLandscape());
}

TEST_F(OrientationTest, FaceUpOnAPortraitScreenLaysOutForPortraitAndKeepsTheReading) {
    Screen(1080, 1920);
    auto& fix = Create<FaceUpDevice>();
    t.Frames(3);
    EXPECT_EQ(fix.appliedOrientation(), DeviceOrientation::Portrait);
    // The reading and the applied orientation stay different for three frames, yet the event fires
    // once: a lasting difference is not a new change.
    EXPECT_EQ(fix.lastReading(), DeviceOrientation::FaceUp);
    EXPECT_EQ(scaler->referenceResolution, (Vec2{1080, 1920}));
    EXPECT_EQ(row->padding.left, -50);
    EXPECT_EQ(changes, 1);
}

TEST_F(OrientationTest, ASquareScreenIsPortraitForTheLayoutAndLandscapeForTheUnknownReading) {
    Screen(800, 800);
    auto& fix = Create();
    t.Frames(1);
    EXPECT_EQ(fix.lastReading(), DeviceOrientation::Unknown);
    EXPECT_EQ(fix.appliedOrientation(), DeviceOrientation::LandscapeLeft);
    // Equal width and height fall on different sides of two decisions: the layout takes the
    // portrait values, while the unknown reading resolves to landscape.
    EXPECT_EQ(scaler->referenceResolution, (Vec2{1080, 1920}));
    EXPECT_EQ(row->padding.left, -50);
}

TEST_F(OrientationTest, ASecondChangeThreeFramesLaterRestartsTheRowsCountdown) {
    Screen(1080, 1920);
    Create();
    t.Frames(5);
    Screen(1920, 1080);
    std::vector<bool> enabled = RowEnabledOver(3);
    Screen(1080, 1920);
    for (bool e : RowEnabledOver(4)) enabled.push_back(e);
    // Three landscape frames, then four portrait ones: the row has just gone off and comes on for
    // two frames again. The three changes are the first layout and the two turns.
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, true, true, false, false}));
    EXPECT_EQ(changes, 3);
}

TEST_F(OrientationTest, TheCountdownWaitsWhileTheRowIsHidden) {
    Screen(1080, 1920);
    Create();
    row->node().SetActive(false);
    t.Frames(5);
    EXPECT_TRUE(row->enabled());
    row->node().SetActive(true);
    // The five hidden frames used up none of the countdown, which still needs three frames with
    // the row showing.
    EXPECT_EQ(RowEnabledOver(3), (std::vector<bool>{true, true, false}));
}

TEST_F(OrientationTest, WithoutARowOnlyTheReferenceAndTheEventChange) {
    Screen(1920, 1080);
    Create(false);
    t.Frames(3);
    EXPECT_EQ(scaler->referenceResolution, (Vec2{1920, 1080}));
    EXPECT_EQ(changes, 1);
}

} // namespace
