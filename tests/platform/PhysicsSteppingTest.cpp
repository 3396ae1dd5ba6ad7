/*
 * Checks when the physics world steps and where bodies are drawn between steps. Frames last 1/60 s
 * and steps 0.02 s, so a frame may owe no step, and the drawn place differs from the one the game
 * reads. The first tests count steps, the manual ones call Simulate themselves, and the drawing
 * ones compare a body's node with the places a DrawnPlaces component writes down during the frame.
 */
#include "PhysicsTestScene.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"

#include <cmath>

using engine::PhysicsWorld;
using engine::Vec3;

TEST(PhysicsStepping, FixedStepsAreOwedToTheScaledFrameTime) {
    struct Case {
        int frames;
        float timeScale;
        int64_t steps;
    };
    // The count is the whole number of 0.02 s steps in the scaled time. One frame is 0.0167 s and
    // owes none; three are 0.05 s and owe 2. Three at double speed are 0.1 s and owe 5, and a time
    // scale of 0 owes none.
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
    // A third of a second holds 16 whole steps, 0.32 s. The rest of about 0.013 s and the 0.005 s
    // below stay under one step, so a 17th step could only come from the dropped time.
    EXPECT_EQ(t.app().physics().stepCount(), 16);
    t.app().physics().Advance(0.005f);
    EXPECT_EQ(t.app().physics().stepCount(), 16) << "the dropped time is not owed later";
}

// Adds nothing to the scene; it gives these tests a suite name of their own.
class PhysicsManualStepping : public PhysicsTestScene {};

TEST_F(PhysicsManualStepping, WithAutomaticSteppingOffOnlySimulateMovesTheWorld) {
    auto& piece = Piece({0, 500, 5});
    physics().SetAutoSimulation(false);
    // With automatic stepping on, ten frames would owe 8 steps.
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
    // Two steps by hand and the two that three frames owe. The ten frames run with stepping off
    // are not made up for.
    EXPECT_EQ(physics().stepCount(), 4);
}

TEST_F(PhysicsManualStepping, ANegativeStepIsRefusedWithAnError) {
    physics().Simulate(-0.02f);
    EXPECT_EQ(physics().stepCount(), 0);
    EXPECT_TRUE(t.log().Contains("PhysicsWorld::Simulate needs a step of 0 seconds or more"));
}

namespace {

// Writes down where its node stands whenever the frame is drawn.
class DrawnPlaces : public engine::Drawable {
public:
    std::vector<Vec3> places;
    std::vector<float> angles;
    void Draw(engine::Renderer&, const engine::Camera&) override {
        // During the drawing the node may stand between two steps, so its values are copied here
        // and not read after the frame.
        places.push_back(node().position());
        angles.push_back(node().rotation());
    }
};

} // namespace

class PhysicsDrawnBetweenSteps : public PhysicsTestScene {
protected:
    // Without gravity a body keeps its speed, so the expected places are plain multiples of time.
    // The camera is there so that the frame is drawn and Draw gets called.
    void SetUp() override {
        physics().SetGravity({});
        t.Root("Camera").AddComponent<engine::Camera>();
    }
    // A piece gliding right at one unit per frame and turning 1.5 degrees per frame, nothing in its way.
    engine::Rigidbody& Glider(float y) {
        auto& piece = Piece({0, y, 5});
        // Damping would slow the turning, and the angle drawn would no longer grow by an even 1.5
        // degrees per frame.
        piece.SetAngularDamping(0);
        piece.SetVelocity({60, 0, 0});
        piece.SetAngularVelocity(90);
        piece.node().AddComponent<DrawnPlaces>();
        return piece;
    }
    // The piece must come from Glider, as others carry no DrawnPlaces and the pointer would be
    // null.
    static DrawnPlaces& Drawn(engine::Rigidbody& piece) { return *piece.GetComponent<DrawnPlaces>(); }
};

TEST_F(PhysicsDrawnBetweenSteps, ABodyAtConstantSpeedIsDrawnEvenlySpacedWhileTheGameReadsTheSteps) {
    auto& piece = Glider(0);
    for (int frame = 1; frame <= 30; ++frame) {
        t.Frames(1);
        // The node holds the last step's result between frames: a whole number of 1.2-unit steps.
        const float steps = piece.node().position().x / 1.2f;
        EXPECT_NEAR(steps, std::round(steps), 1e-3) << "frame " << frame;
        EXPECT_FLOAT_EQ(piece.node().position().x, piece.position().x) << "frame " << frame;
    }
    const DrawnPlaces& drawn = Drawn(piece);
    // One entry per frame, so places[i] belongs to frame i + 1, which the messages below use.
    ASSERT_EQ(drawn.places.size(), 30u);
    // The first frame owes no step; from the second on, every frame is drawn 1/60 s further along.
    for (size_t i = 2; i < drawn.places.size(); ++i) {
        EXPECT_NEAR(drawn.places[i].x - drawn.places[i - 1].x, 1.0f, 1e-3) << "frame " << i + 1;
        EXPECT_NEAR(drawn.angles[i] - drawn.angles[i - 1], 1.5f, 1e-3) << "frame " << i + 1;
        EXPECT_FLOAT_EQ(drawn.places[i].z, 5);
    }
}

TEST_F(PhysicsDrawnBetweenSteps, ABodyPutSomewhereNewIsDrawnThereNotSweptAcross) {
    auto& movedNode = Glider(0);
    auto& movedBody = Glider(200);
    // Six frames are 0.1 s, exactly 5 steps, and the seventh makes 0.1167 s, still 5. No step
    // comes between the moves and the drawing, so the new places must show without one. One body
    // is moved through its node and the other through MovePosition.
    t.Frames(6);
    movedNode.node().SetPosition({500, 0, 5});
    movedBody.MovePosition({500, 200, 5});
    t.Frames(1); // the seventh frame owes no step
    EXPECT_FLOAT_EQ(Drawn(movedNode).places.back().x, 500);
    EXPECT_FLOAT_EQ(Drawn(movedBody).places.back().x, 500);
}

TEST_F(PhysicsDrawnBetweenSteps, WhereTheLastFrameDrewABodyCanBeAskedAfterIt) {
    auto& gliding = Glider(0);
    auto& moved = Glider(200);
    for (int frame = 1; frame <= 12; ++frame) {
        // Moved before the seventh frame, which owes no step, so drawnPosition must follow the
        // jump without one.
        if (frame == 7) moved.MovePosition({500, 200, 5});
        t.Frames(1);
        EXPECT_FLOAT_EQ(gliding.drawnPosition().x, Drawn(gliding).places.back().x) << "frame " << frame;
        EXPECT_FLOAT_EQ(moved.drawnPosition().x, Drawn(moved).places.back().x) << "frame " << frame;
        EXPECT_FLOAT_EQ(gliding.drawnPosition().z, 5);
    }
}
