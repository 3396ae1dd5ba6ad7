/*
 * Starts camera shakes through the feedback manager, steps the app frame by frame and measures how
 * far the drawn picture moves. A shake may show only in the camera's draw offset: while the swing
 * is measured, the node has to keep its position exactly. Sizes, precedence between shakes and the
 * reduced-motion switch are tested on one shared scene setup, and the last test checks without a
 * scene that the switch survives a write and a fresh read of the settings file.
 */
#include "feedback/CameraShake.h"

#include "feedback/FeedbackManager.h"
#include "feedback/ReducedMotion.h"
#include "platform/Settings.h"
#include "platform/render/Camera.h"
#include "support/TestApp.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Off the origin on every axis, so a shake that moved the node or set it back to zero would be
// caught.
constexpr engine::Vec3 kRest{12.5f, -7.25f, -100};

class CameraShaking : public ::testing::Test {
protected:
    CameraShaking() {
        engine::Node& node = t.Root("Main Camera");
        node.SetPosition(kRest);
        camera = &node.AddComponent<engine::Camera>();
        shake = &node.AddComponent<CameraShake>();
        manager = &t.Root("Feedback").AddComponent<FeedbackManager>();
        manager->cameraShake = shake;
        t.Frames(1);
    }

    // The widest swing of the picture along either axis over `seconds`; the camera itself must never move.
    float WidestSwing(double seconds) {
        float widest = 0;
        // Sixty frames count as one second, and the fraction is cut off: 0.3 s gives 18 frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            t.Frames(1);
            EXPECT_EQ(camera->node().position(), kRest) << "the camera stays where it stands";
            widest = std::max({widest, std::abs(camera->drawOffset.x), std::abs(camera->drawOffset.y)});
        }
        return widest;
    }

    TestApp t;
    engine::Camera* camera = nullptr;
    CameraShake* shake = nullptr;
    FeedbackManager* manager = nullptr;
};

TEST_F(CameraShaking, EachSizeSwingsThePictureAsWideAsItsShakeAndSettlesExactlyAtRest) {
    struct Case {
        FeedbackType size;
        float amplitude, duration;
    };
    for (const auto& c : {Case{FeedbackType::Small, 3, 0.2f}, Case{FeedbackType::Medium, 6, 0.3f},
                          Case{FeedbackType::Big, 10, 0.4f}}) {
        SCOPED_TRACE(static_cast<int>(c.size));
        manager->ShakeCamera(c.size);
        const float widest = WidestSwing(c.duration);
        EXPECT_GT(widest, c.amplitude * 0.5f);
        EXPECT_LE(widest, c.amplitude * 1.001f);
        t.Frames(2);
        EXPECT_FALSE(shake->shaking());
        EXPECT_EQ(camera->drawOffset, (engine::Vec3{})) << "exactly at rest, not nearly";
    }
}

TEST_F(CameraShaking, ASmallerShakeDoesNotCutABigOneShort) {
    manager->ShakeCamera(FeedbackType::Big);
    t.Frames(3);
    manager->ShakeCamera(FeedbackType::Small);
    EXPECT_GT(WidestSwing(0.1), 3.0f) << "the big shake goes on";
    manager->ShakeCamera(FeedbackType::Big);
    // The first big shake is 9 frames old here, 3 before the small request and 6 after it. Another
    // 18 make 27, past its 24 frames (0.4 s), so still shaking proves that the second request
    // began a new one.
    WidestSwing(0.3);
    EXPECT_TRUE(shake->shaking()) << "a shake as big as the one under way starts over";
    WidestSwing(0.2);
    EXPECT_EQ(camera->drawOffset, (engine::Vec3{}));
}

TEST_F(CameraShaking, ReducedMotionStopsEveryShakeAlsoOneUnderWay) {
    ReducedMotion::Set(t.app().settings(), true);
    manager->ShakeCamera(FeedbackType::Big);
    EXPECT_EQ(WidestSwing(0.5), 0.0f) << "no shake starts";

    ReducedMotion::Set(t.app().settings(), false);
    manager->ShakeCamera(FeedbackType::Big);
    EXPECT_GT(WidestSwing(0.1), 0.0f);
    ReducedMotion::Set(t.app().settings(), true);
    t.Frames(1);
    EXPECT_FALSE(shake->shaking());
    EXPECT_EQ(camera->drawOffset, (engine::Vec3{})) << "the picture is back at once";
}

TEST(ReducedMotionSwitch, IsOffUntilSwitchedOnAndIsKeptInTheSettingsFile) {
    TempDir dir;
    const auto file = dir.path() / "settings.json";
    {
        engine::Settings settings(file);
        EXPECT_FALSE(ReducedMotion::On(settings)) << "off in a new file";
        ReducedMotion::Set(settings, true);
        // Written out before the block ends, so the second Settings object below reads the value
        // from disk.
        ASSERT_TRUE(settings.Flush());
    }
    engine::Settings reread(file);
    EXPECT_TRUE(ReducedMotion::On(reread));
    EXPECT_EQ(reread.GetInt(ReducedMotion::SETTINGS_KEY), 1);
    ReducedMotion::Set(reread, false);
    EXPECT_FALSE(ReducedMotion::On(reread));
}

} // namespace
