#include "PhysicsTestScene.h"

using engine::PhysicsWorld;
using engine::Vec3;

TEST(PhysicsStepping, FixedStepsAreOwedToTheScaledFrameTime) {
    struct Case {
        int frames;
        float timeScale;
        int64_t steps;
    };
    for (auto c : {Case{1, 1, 0}, Case{2, 1, 1}, Case{3, 1, 2}, Case{6, 1, 5}, Case{60, 1, 50}, Case{3, 2, 5},
                   Case{30, 0, 0}}) {
        TestApp t;
        t.app().clock().SetTimeScale(c.timeScale);
        t.Frames(c.frames);
        EXPECT_EQ(t.app().physics().stepCount(), c.steps)
            << c.frames << " frames at time scale " << c.timeScale;
    }
}

TEST(PhysicsStepping, AStallOwesAtMostAThirdOfASecond) {
    TestApp t;
    t.app().physics().Advance(2.0f);
    EXPECT_EQ(t.app().physics().stepCount(), 16);
    t.app().physics().Advance(0.005f);
    EXPECT_EQ(t.app().physics().stepCount(), 16) << "the dropped time is not owed later";
}

class PhysicsManualStepping : public PhysicsTestScene {};

TEST_F(PhysicsManualStepping, WithAutomaticSteppingOffOnlySimulateMovesTheWorld) {
    auto& piece = Piece({0, 500, 5});
    physics().SetAutoSimulation(false);
    t.Frames(10);
    EXPECT_EQ(physics().stepCount(), 0);
    EXPECT_FLOAT_EQ(piece.node().position().y, 500);

    physics().Simulate(0.02f);
    physics().Simulate(0.02f);
    // Two steps of free fall: v = g dt, then 2 g dt, so the drop is 3 g dt² (981 units/s²).
    EXPECT_NEAR(piece.node().position().y, 500 - 3 * 981 * 0.02f * 0.02f, 1e-3);
    EXPECT_FLOAT_EQ(piece.position().y, piece.node().position().y) << "the node follows at once";
    EXPECT_FLOAT_EQ(piece.node().position().z, 5) << "depth is the node's own";
    EXPECT_NEAR(piece.velocity().y, -2 * 981 * 0.02f, 1e-3);

    physics().SetAutoSimulation(true);
    t.Frames(3);
    EXPECT_EQ(physics().stepCount(), 4);
}

TEST_F(PhysicsManualStepping, ANegativeStepIsRefusedWithAnError) {
    physics().Simulate(-0.02f);
    EXPECT_EQ(physics().stepCount(), 0);
    EXPECT_TRUE(t.log().Contains("PhysicsWorld::Simulate needs a step of 0 seconds or more"));
}
