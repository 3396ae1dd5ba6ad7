/*
 * Checks how a camera maps between screen pixels, viewport fractions and world units, and which
 * camera counts as the main one. Points are converted there and back for several window sizes,
 * zooms and eye positions, so an error in either direction shows. The later tests build a ray from
 * a screen point, resize the screen under a living camera, and switch cameras on and off.
 */
#include "platform/render/Camera.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << label;
}

} // namespace

TEST(RenderCamera, ScreenAndWorldPointsConvertBothWays) {
    struct Case {
        int width, height;
        float orthographicSize;
        // A screen point's z is its distance from the eye along z, so the third case gives -100 +
        // 105 = 5. In the fifth the scale is 1920 / 960 = 2, and pixel (1080, 0) lies (540, -960)
        // from the centre, or (270, -480) units, giving (120, 20).
        engine::Vec3 eye, screen, world;
    };
    // Pixels per unit = height / (2 * orthographic size); the screen centre is the camera's x and y.
    const Case cases[] = {
        {540, 960, 480, {0, 0, -100}, {270, 480, 0}, {0, 0, -100}},
        {540, 960, 480, {0, 0, -100}, {0, 0, 100}, {-270, -480, 0}},
        {540, 960, 480, {10, 20, -100}, {540, 960, 105}, {280, 500, 5}},
        {1080, 1920, 480, {-150, 500, -50}, {540, 960, 0}, {-150, 500, -50}},
        {1080, 1920, 480, {-150, 500, -50}, {1080, 0, 0}, {120, 20, -50}},
        {540, 960, 240, {0, 0, 0}, {0, 960, 0}, {-135, 240, 0}},
        {960, 540, 270, {0, 0, 0}, {960, 540, 0}, {480, 270, 0}},
    };
    for (const Case& c : cases) {
        TestApp t;
        t.app().screen().SetSize(c.width, c.height);
        auto& node = t.Root("Camera");
        node.SetPosition(c.eye);
        auto& camera = node.AddComponent<engine::Camera>();
        camera.orthographicSize = c.orthographicSize;
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height) + " screen (" +
                                  std::to_string(c.screen.x) + ", " + std::to_string(c.screen.y) + ")";
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, label);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, label + " back");
        // Viewport x and y are fractions of the screen size; z stays a distance in units and is
        // not divided.
        const engine::Vec3 viewport{c.screen.x / static_cast<float>(c.width),
                                    c.screen.y / static_cast<float>(c.height), c.screen.z};
        ExpectNear(camera.ViewportToWorldPoint(viewport), c.world, label + " as viewport");
        ExpectNear(camera.WorldToViewportPoint(c.world), viewport, label + " viewport back");
    }
}

TEST(RenderCamera, RayStartsOnTheCameraPlaneAndLooksAlongZ) {
    TestApp t;
    auto& node = t.Root("Camera");
    node.SetPosition({30, -40, -100});
    auto& camera = node.AddComponent<engine::Camera>();
    // At one pixel a unit, (370, 380) is (100, -100) from the centre; added to the eye that is
    // (130, -140). The origin keeps the eye's z, and 105 along the ray reaches z = 5.
    const engine::Ray ray = camera.ScreenPointToRay({370, 380, 0});
    ExpectNear(ray.origin, {130, -140, -100}, "origin");
    ExpectNear(ray.direction, {0, 0, 1}, "direction");
    ExpectNear(ray.GetPoint(105), {130, -140, 5}, "at a piece's depth");
}

TEST(RenderCamera, HeadlessPixelSizeIsTheConfiguredWindowAndFollowsTheScreen) {
    TestApp t;
    auto& camera = t.Root("Camera").AddComponent<engine::Camera>();
    EXPECT_EQ(camera.pixelWidth(), 540);
    EXPECT_EQ(camera.pixelHeight(), 960);
    t.app().screen().SetSize(1920, 1080);
    EXPECT_EQ(camera.pixelWidth(), 1920);
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
}

TEST(RenderCamera, MainIsTheFirstEnabledCameraOfTheActiveScene) {
    TestApp t;
    EXPECT_EQ(engine::Camera::main(t.app()), nullptr);
    auto& first = t.Root("First").AddComponent<engine::Camera>();
    auto& second = t.Root("Second").AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(t.app()), &first);
    first.SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(t.app()), &second);
    // An inactive node rules its camera out just as a disabled component does.
    second.node().SetActive(false);
    EXPECT_EQ(engine::Camera::main(t.app()), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(engine::Camera::main(t.app()), &first);
    first.node().Destroy();
    // Destroy is given a frame to take effect; the second camera is still inactive, so none is
    // left.
    t.Frames(1);
    EXPECT_EQ(engine::Camera::main(t.app()), nullptr) << "a removed camera is forgotten";
}
