/*
 * Checks the camera's glide between its bottom and top positions against game time. The fixture
 * puts the component on a camera node at the bottom; each test then calls ScrollTo, advances the
 * frames and reads the node's position. ScrollTo sets the target, and the frames that follow do
 * the moving.
 */
#include "shooter/CameraBubbleShooter.h"

#include "platform/Application.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using engine::Vec3;

class CameraGlide : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Node& node = t.Root("Camera");
        node.SetPosition(CameraBubbleShooter::bottomPos);
        glide = &node.AddComponent<CameraBubbleShooter>(t.app().clock());
        t.Frames(1);
    }
    Vec3 at() const { return glide->node().position(); }
    // For points inside a glide; the end positions are compared exactly, because the glide has to
    // land on them.
    static void ExpectNear(Vec3 a, Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
        EXPECT_NEAR(a.z, b.z, 0.01f);
    }

    TestApp t;
    CameraBubbleShooter* glide = nullptr;
};

TEST_F(CameraGlide, GlidesToTheTopInOneSecondAndEndsExactlyThere) {
    glide->ScrollTo(true);
    EXPECT_EQ(at(), CameraBubbleShooter::bottomPos) << "the call itself moves nothing";
    EXPECT_TRUE(glide->scrollTop);
    t.RunFor(0.5);
    ExpectNear(at(), {-180, -755, 850});
    EXPECT_TRUE(glide->scrolling());
    t.RunFor(0.5);
    EXPECT_EQ(at(), CameraBubbleShooter::topPos);
    EXPECT_FALSE(glide->scrolling());
    t.RunFor(0.5);
    EXPECT_EQ(at(), CameraBubbleShooter::topPos);
}

TEST_F(CameraGlide, ASecondCallHalfwayStartsAFullSecondFromWhereTheCameraIs) {
    glide->ScrollTo(true);
    t.RunFor(0.5);
    glide->ScrollTo(false);
    EXPECT_FALSE(glide->scrollTop);
    t.RunFor(0.5);
    // Halfway from -755 back to -1080 is -917.5. Had the call only reversed the first glide, the
    // camera would be at the bottom by now.
    ExpectNear(at(), {-180, (-755.0f - 1080.0f) / 2, 850});
    t.RunFor(0.5);
    EXPECT_EQ(at(), CameraBubbleShooter::bottomPos);
    EXPECT_FALSE(glide->scrolling());
}

TEST_F(CameraGlide, AGlideToWhereTheCameraIsHoldsItForASecond) {
    glide->ScrollTo(false);
    t.RunFor(0.5);
    EXPECT_EQ(at(), CameraBubbleShooter::bottomPos);
    EXPECT_TRUE(glide->scrolling());
    t.RunFor(0.5);
    EXPECT_FALSE(glide->scrolling());
}

TEST_F(CameraGlide, WithTimeStoppedTheGlideNeverProgressesAndIdleLeavesTheCameraAlone) {
    t.app().clock().SetTimeScale(0);
    glide->ScrollTo(true);
    // Counted in frames, because RunFor loops until the clock has advanced.
    t.Frames(120);
    EXPECT_EQ(at(), CameraBubbleShooter::bottomPos);
    EXPECT_TRUE(glide->scrolling());
    t.app().clock().SetTimeScale(1);
    t.RunFor(1.0);
    EXPECT_EQ(at(), CameraBubbleShooter::topPos);
    glide->node().SetPosition({5, 6, 7});
    t.Frames(10);
    EXPECT_EQ(at(), (Vec3{5, 6, 7})) << "an idle glide does not touch the camera";
}
