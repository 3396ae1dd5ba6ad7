/*
 * Checks that a simulated flight of a body matches what the physics world later does with that
 * body, and that flying the preview moves nothing real. The first test records the preview's
 * positions step by step, then applies the same force to the real ball and compares. The second
 * sends a preview through a sensor and an ignored piece into a wall, and reads the touches from a
 * listener on the real ball's node.
 */
#include "PhysicsTestScene.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/FlightPreview.h"

using engine::Vec3;

namespace {

struct Touches : engine::Component, engine::ContactListener {
    std::vector<const engine::Collider*> entered;
    std::vector<const engine::Collider*> triggered;
    void OnCollisionEnter(const engine::Collision& c) override { entered.push_back(&c.other); }
    void OnTriggerEnter(engine::Collider&, engine::Collider& other) override { triggered.push_back(&other); }
};

} // namespace

class PhysicsFlightPreview : public PhysicsTestScene {};

TEST_F(PhysicsFlightPreview, FliesLikeTheRealBodyWithoutMovingAnythingReal) {
    auto& ball = Piece({0, 0, 5}, nullptr, "ball");
    auto& preview = [&]() -> engine::Rigidbody& { return ball; }();
    t.Frames(1);
    // Both runs must start at rest from the same place, or the positions could not be compared
    // step by step.
    ball.SetVelocity({});
    const Vec3 start = ball.position();
    std::vector<Vec3> previewed;
    {
        engine::FlightPreview flight(physics(), preview);
        flight.AddForce({3000, 6000, 0});
        for (int i = 0; i < 20; ++i) {
            flight.Simulate(0.02f);
            previewed.push_back(flight.position());
        }
        EXPECT_EQ(flight.stepCount(), 20);
    }
    EXPECT_EQ(ball.position(), start) << "the real body has not moved";

    // From here only the explicit Simulate calls step the world, which keeps step i of the real
    // run paired with previewed[i].
    physics().SetAutoSimulation(false);
    ball.AddForce({3000, 6000, 0});
    for (int i = 0; i < 20; ++i) {
        physics().Simulate(0.02f);
        EXPECT_NEAR(ball.position().x, previewed[i].x, 1e-3) << "step " << i;
        EXPECT_NEAR(ball.position().y, previewed[i].y, 1e-3) << "step " << i;
        EXPECT_EQ(previewed[i].z, 5);
    }
}

TEST_F(PhysicsFlightPreview, TellsTheRealCollidersTouchedAndLeavesThemStanding) {
    // Without gravity the push along y gives a straight path through x = 0: sensor at 100, ignored
    // piece at 150, wall at 200.
    physics().SetGravity({});
    auto& ball = Piece({0, 0, 5}, nullptr, "ball");
    auto& touches = ball.node().AddComponent<Touches>();
    auto& wall = Wall({{-100, 200}, {100, 200}});
    auto& sensor = Piece({0, 100, 5}, nullptr, "sensor");
    CircleOf(sensor).SetTrigger(true);
    auto& ignored = Piece({0, 150, 5}, nullptr, "ignored");
    ignored.node().SetLayer(engine::Layers::kIgnoreRaycast);
    // This pair setting is what lets the ball pass.
    physics().IgnoreLayerCollision(kPieceLayer, engine::Layers::kIgnoreRaycast);
    t.Frames(1);
    const Vec3 sensorAt = sensor.position();

    engine::FlightPreview flight(physics(), ball);
    flight.AddForce({0, 20000, 0});
    // Stops at the first solid touch, with a limit of 50 steps, or one second, so a missed wall
    // fails the test instead of looping forever.
    for (int i = 0; i < 50 && touches.entered.empty(); ++i) flight.Simulate(0.02f);
    EXPECT_EQ(touches.triggered, std::vector<const engine::Collider*>{&CircleOf(sensor)});
    EXPECT_EQ(touches.entered, std::vector<const engine::Collider*>{&wall})
        << "the other layer's piece is passed through, as the real world would";
    // Contact comes when the centre is one radius short of the wall, at 176; the tolerance allows
    // for where a discrete step ends.
    EXPECT_NEAR(flight.position().y, 200 - kPieceRadius, 8);
    EXPECT_EQ(sensor.position(), sensorAt);
    EXPECT_EQ(ball.position(), (Vec3{0, 0, 5}));
}
