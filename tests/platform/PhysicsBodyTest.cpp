/*
 * Checks how nodes, rigidbodies and colliders stay in step with the Box2D world. Moving, scaling,
 * deactivating or destroying a node must reach its body, and simulated motion must come back to
 * the node. Most tests run whole frames, in which physics advances in fixed steps of 0.02 s; the
 * force tests switch automatic stepping off and call Simulate themselves, so that exactly one step
 * lies between a push and its measurement. Many tests run a frame or two after a change before
 * they look at the world.
 */
#include "PhysicsTestScene.h"
#include "platform/physics/PolygonCollider.h"

#include <box2d/b2_world.h>
#include <cmath>

using engine::ForceMode;
using engine::Vec3;

namespace {

// Leaves out z, since the simulation is flat and z plays no part in contacts.
float Distance2D(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

class PhysicsBody : public PhysicsTestScene {
protected:
    void NoGravity() { physics().SetGravity({}); }
};

TEST_F(PhysicsBody, PiecesDroppedOnAFloorSettleAndSleepWithinTwoSecondsWithoutJitter) {
    Tray(130);
    // Rows of 5, 4, 5 and 4 make 18 pieces. Neighbours start 50 apart, slightly more than the
    // diameter of 48, so nothing overlaps at the beginning and no piece is thrown out by a
    // contact.
    std::vector<engine::Rigidbody*> pieces;
    // Rows of 5 and 4 pieces, each row over the gaps of the one below, dropped from a little height.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5 - row % 2; ++col)
            pieces.push_back(&Piece({-100.0f + 25 * (row % 2) + 50 * col, 40.0f + 45 * row, 5}));
    t.RunFor(2.0);

    std::vector<Vec3> settled;
    // A node written with an unchanged position would pass the position check, so the version is
    // compared too.
    std::vector<unsigned> versions;
    for (auto* p : pieces) {
        EXPECT_TRUE(p->IsSleeping()) << p->node().position().x << ", " << p->node().position().y;
        settled.push_back(p->node().position());
        versions.push_back(p->node().transformVersion());
    }
    t.RunFor(1.0);
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->node().position(), settled[i]) << "a sleeping piece stays exactly where it is";
        EXPECT_EQ(pieces[i]->node().transformVersion(), versions[i]) << "and its node is not even written";
        // The small tolerances here and in the pair check allow for the slight overlap Box2D
        // permits between touching shapes.
        EXPECT_GT(settled[i].y, kPieceRadius - 1) << "above the floor";
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_GT(Distance2D(settled[i], settled[j]), 2 * kPieceRadius - 1.5f) << i << " and " << j;
    }
}

TEST_F(PhysicsBody, MovingTheNodeMovesTheBodyAndWakesIt) {
    Tray(300);
    auto& piece = Piece({0, kPieceRadius, 5});
    t.RunFor(1.5);
    ASSERT_TRUE(piece.IsSleeping());

    // The node is moved, not the body. The body has to take over the new place and also wake,
    // because a sleeping body is not simulated and would hang in the air.
    piece.node().SetPosition({200, 300, 5});
    t.Frames(2); // one frame in six owes no step
    EXPECT_FALSE(piece.IsSleeping());
    EXPECT_NEAR(piece.position().x, 200, 1e-3);
    EXPECT_LT(piece.position().y, 300) << "falling from the new place";
    EXPECT_GT(piece.position().y, 298);
    t.RunFor(1.5);
    EXPECT_NEAR(piece.node().position().x, 200, 0.5);
    EXPECT_NEAR(piece.node().position().y, kPieceRadius, 1);
}

TEST_F(PhysicsBody, APieceFollowsItsParentWhenTheParentMoves) {
    NoGravity();
    auto& board = t.Root("board");
    auto& piece = Piece({10, 20, 5}, &board);
    t.Frames(2);
    board.SetLocalPosition({100, -50, 0});
    t.Frames(2);
    // The board's shift of (100, -50) is added to the piece's (10, 20), giving (110, -30). Gravity
    // is off so that nothing else moves the piece.
    EXPECT_NEAR(piece.position().x, 110, 1e-3);
    EXPECT_NEAR(piece.position().y, -30, 1e-3);
    EXPECT_NEAR(piece.node().localPosition().x, 10, 1e-3) << "its place on the board is unchanged";
}

TEST_F(PhysicsBody, AMovedFloorLiftsWhatRestsOnIt) {
    auto& floor = Wall({{-300, 0}, {300, 0}}, false, "floor");
    auto& piece = Piece({0, kPieceRadius, 5});
    t.RunFor(1.5);
    ASSERT_TRUE(piece.IsSleeping());
    // The piece is asleep at this point, so it can only rise if moving the floor wakes it.
    floor.node().SetPosition({0, 10, 0});
    t.RunFor(1.5);
    EXPECT_NEAR(piece.node().position().y, 10 + kPieceRadius, 1);
}

TEST_F(PhysicsBody, VelocitiesAreInUnitsAndDegreesPerSecond) {
    NoGravity();
    auto& piece = Piece({0, 0, 5});
    // Damping would slow the spin, and the angle after one second would fall short of 90 degrees.
    piece.SetAngularDamping(0);
    piece.SetVelocity({120, -60, 0});
    piece.SetAngularVelocity(90);
    t.RunFor(1.0); // 50 steps of 0.02 s
    // Each step adds 120 × 0.02 = 2.4 units, and 50 steps make 120.
    EXPECT_NEAR(piece.node().position().x, 120, 1e-2);
    EXPECT_NEAR(piece.node().position().y, -60, 1e-2);
    EXPECT_NEAR(piece.node().rotation(), 90, 1e-2);
    EXPECT_NEAR(piece.velocity().x, 120, 1e-3);
    EXPECT_NEAR(piece.angularVelocity(), 90, 1e-3);
}

TEST_F(PhysicsBody, ForceModesScaleWithMassAndTime) {
    NoGravity();
    // From here only the explicit Simulate calls advance physics; the frame run at the end of each
    // case adds no step.
    physics().SetAutoSimulation(false);
    struct Case {
        ForceMode mode;
        float mass;
        float beforeStep, afterStep; // speed right after the call, and after one step
    };
    // Worked through for a push of 100 and one step: Force on 2 kg gives 100 / 2 × 0.02 = 1, and
    // on 0.5 kg it gives 4. Acceleration ignores mass and gives 2. Impulse gives 100 / 2 = 50 and
    // VelocityChange 100, both at once and without the step time.
    const float push = 100;
    for (auto c : {Case{ForceMode::Force, 2, 0, 1}, Case{ForceMode::Acceleration, 2, 0, 2},
                   Case{ForceMode::Impulse, 2, 50, 50}, Case{ForceMode::VelocityChange, 2, 100, 100},
                   Case{ForceMode::Force, 0.5f, 0, 4}}) {
        auto& piece = Piece({0, 0, 5});
        piece.SetMass(c.mass);
        piece.AddForce({push, 0, 0}, c.mode);
        EXPECT_NEAR(piece.velocity().x, c.beforeStep, 1e-3) << static_cast<int>(c.mode) << " mass " << c.mass;
        physics().Simulate(0.02f);
        EXPECT_NEAR(piece.velocity().x, c.afterStep, 1e-3) << static_cast<int>(c.mode) << " mass " << c.mass;
        physics().Simulate(0.02f);
        EXPECT_NEAR(piece.velocity().x, c.afterStep, 1e-3) << "a force lasts one step";
        // Each case starts at the origin, so the old piece has to be gone before the next one
        // appears there, or the two would collide.
        piece.node().Destroy();
        t.Frames(1);
    }
}

TEST_F(PhysicsBody, ExplosionPushesAwayWithLinearFallOffAndNothingBeyondItsRadius) {
    NoGravity();
    physics().SetAutoSimulation(false);
    const Vec3 centre{0, 0, 5};
    const float force = 1000, radius = 200;
    struct Case {
        Vec3 at;
        float expectedSpeed; // force × (1 − d / radius) × 0.02 s for 1 kg
    };
    // Equal parts on both axes put this piece 150 from the centre, where a quarter of the force is
    // left: 1000 × 0.25 × 0.02 = 5.
    const float diagonal = 150 / std::sqrt(2.0f);
    const std::vector<Case> cases{{{50, 0, 5}, 15},
                                  {{0, 100, 5}, 10},
                                  {{-diagonal, -diagonal, 5}, 5},
                                  {{250, 0, 5}, 0},
                                  {{0, -210, 5}, 0}};
    std::vector<engine::Rigidbody*> pieces;
    for (const auto& c : cases) pieces.push_back(&Piece(c.at));
    t.Frames(1);
    for (auto* p : pieces) p->AddExplosionForce(force, centre, radius);
    physics().Simulate(0.02f);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Vec3 v = pieces[i]->velocity();
        EXPECT_NEAR(v.Magnitude(), cases[i].expectedSpeed, 1e-3) << i;
        // A piece at rest has no direction to compare. For the others, a dot product of 1 between
        // unit vectors means the same direction.
        if (cases[i].expectedSpeed > 0) {
            const Vec3 away = (cases[i].at - centre).Normalized();
            EXPECT_NEAR(Vec3::Dot(v.Normalized(), away), 1, 1e-5) << i << " is pushed straight away";
        }
    }
}

TEST_F(PhysicsBody, ExplosionWithoutRadiusPushesFullyAndAnUpwardsModifierLifts) {
    NoGravity();
    physics().SetAutoSimulation(false);
    auto& far = Piece({5000, 0, 5});
    auto& level = Piece({100, 0, 5});
    t.Frames(1);
    // A radius of 0 means no fall-off, so even at 5000 units the speed is 1000 × 0.02 = 20.
    far.AddExplosionForce(1000, {0, 0, 5}, 0);
    level.AddExplosionForce(1000, {0, 0, 5}, 200, 100);
    physics().Simulate(0.02f);
    EXPECT_NEAR(far.velocity().x, 20, 1e-3);
    EXPECT_GT(level.velocity().y, 0) << "the apparent centre lies below the piece";
    // The true distance of 100 in a radius of 200 leaves half the force, hence 10. Measured from
    // the lowered centre the distance would be about 141 and the speed about 5.9.
    EXPECT_NEAR(level.velocity().Magnitude(), 10, 1e-3) << "the fall-off uses the true distance";
}

TEST_F(PhysicsBody, AShrinkingNodeShrinksItsCircle) {
    NoGravity();
    auto& piece = Piece({0, 0, 5});
    t.Frames(1);
    // A query circle of radius 0 tests a single point. The point 20 from the centre lies inside
    // radius 24 but outside 12, while the one at 10 lies inside both.
    EXPECT_EQ(physics().OverlapCircle({20, 0, 5}, 0).size(), 1u);
    piece.node().SetLocalScale({0.5f, 0.5f, 0.5f});
    t.Frames(2);
    EXPECT_TRUE(physics().OverlapCircle({20, 0, 5}, 0).empty()) << "radius 24 × 0.5";
    EXPECT_EQ(physics().OverlapCircle({10, 0, 5}, 0).size(), 1u);
}

TEST_F(PhysicsBody, AnInactiveNodeTakesItsBodyOutOfTheWorld) {
    auto& piece = Piece({0, 500, 5});
    t.Frames(2);
    piece.node().SetActive(false);
    // Read after deactivation, because the piece has already fallen a little from 500 during the
    // first two frames.
    const float y = piece.node().position().y;
    t.RunFor(0.5);
    EXPECT_FLOAT_EQ(piece.node().position().y, y);
    EXPECT_TRUE(physics().OverlapCircle({0, y, 5}, 1).empty());
    piece.node().SetActive(true);
    t.RunFor(0.5);
    EXPECT_LT(piece.node().position().y, y - 50);
}

TEST_F(PhysicsBody, RemovingAPieceWakesThePieceRestingOnIt) {
    // The tray is barely wider than a piece, so the second one stays on top instead of rolling
    // down beside the first.
    Tray(kPieceRadius + 1);
    auto& lower = Piece({0, kPieceRadius, 5});
    auto& upper = Piece({0, 3 * kPieceRadius, 5});
    t.RunFor(2.0);
    ASSERT_TRUE(upper.IsSleeping());
    const int bodies = physics().box2d().GetBodyCount();
    lower.node().Destroy();
    t.Frames(1);
    EXPECT_EQ(physics().box2d().GetBodyCount(), bodies - 1);
    // Without being woken, the upper piece would go on sleeping at its old height with nothing
    // beneath it.
    t.RunFor(1.0);
    EXPECT_NEAR(upper.node().position().y, kPieceRadius, 1);
}

TEST_F(PhysicsBody, AColliderWithoutRigidbodyIsStaticUntilOneIsAdded) {
    auto& node = t.Root("loose");
    node.SetPosition({0, 100, 5});
    node.AddComponent<engine::CircleCollider>().SetRadius(20);
    t.RunFor(0.5);
    EXPECT_FLOAT_EQ(node.position().y, 100);
    // Counts the static body that carries the lone collider. The number stays the same below
    // because the new body replaces that one instead of joining it.
    const int bodies = physics().box2d().GetBodyCount();

    auto& body = node.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(physics().box2d().GetBodyCount(), bodies) << "the collider moved onto the new body";
    EXPECT_EQ(node.GetComponent<engine::CircleCollider>()->attachedRigidbody(), &body);
    t.RunFor(0.5);
    EXPECT_LT(node.position().y, 50);

    // Destroys the component alone; the node and its collider remain and must return to a static
    // body where they are.
    t.app().sceneGraph().Destroy(body);
    t.Frames(1);
    const float y = node.position().y;
    t.RunFor(0.5);
    EXPECT_FLOAT_EQ(node.position().y, y) << "without its body the collider is static again";
    EXPECT_EQ(physics().OverlapCircle({0, y, 5}, 1).size(), 1u);
}

TEST_F(PhysicsBody, ARigidbodyThatNeverWokeHandsItsCollidersBackWhenRemoved) {
    auto& node = t.Root("held");
    // The node stays inactive while it is put together, so the rigidbody is already disabled when
    // the node is activated and never wakes. It still claims the collider, which therefore has no
    // shape in the world until the rigidbody is removed.
    node.SetActive(false);
    node.SetPosition({0, 100, 5});
    auto& body = node.AddComponent<engine::Rigidbody>();
    body.SetEnabled(false);
    node.AddComponent<engine::CircleCollider>().SetRadius(20);
    node.SetActive(true);
    t.RunFor(0.2);
    EXPECT_TRUE(physics().OverlapCircle({0, 100, 5}, 1).empty()) << "the disabled body keeps it out";

    t.app().sceneGraph().Destroy(body);
    t.Frames(1);
    EXPECT_EQ(physics().OverlapCircle({0, 100, 5}, 1).size(), 1u) << "a static shape now";
    t.RunFor(0.2);
    EXPECT_FLOAT_EQ(node.position().y, 100);
}

TEST_F(PhysicsBody, ABoxRestsOnItsSide) {
    Wall({{-300, 0}, {300, 0}});
    auto& node = t.Root("box");
    node.SetPosition({0, 100, 0});
    node.AddComponent<engine::Rigidbody>();
    node.AddComponent<engine::PolygonCollider>().SetBox({40, 40});
    t.RunFor(2.0);
    EXPECT_NEAR(node.position().y, 20, 1.5);
    // The remainder is the signed distance to the nearest multiple of 90, so the box may rest on
    // any side: 89.8 degrees gives -0.2.
    EXPECT_NEAR(std::remainder(node.rotation(), 90.0f), 0, 0.5);
}

TEST_F(PhysicsBody, AHullFollowsItsNodesScaleDownToNothingWithoutAnError) {
    auto& node = t.Root("box");
    node.SetPosition({0, 100, 0});
    // Without gravity the box stays at y = 100, so the points tested below keep their meaning.
    node.AddComponent<engine::Rigidbody>().SetGravityScale(0);
    auto& box = node.AddComponent<engine::PolygonCollider>();
    box.SetBox({40, 40});
    node.SetLocalScale({0.5f, 0.5f, 1});
    t.Frames(2);
    // Half a side is 20, and 10 at half scale, so 8 lies inside and 12 outside.
    EXPECT_TRUE(box.OverlapPoint({8, 100, 0}));
    EXPECT_FALSE(box.OverlapPoint({12, 100, 0})) << "shrunk with its node";
    // At scale zero the hull has no area, which is an error for points given by a caller but must
    // pass quietly here. The original points have to survive it, since the box regains its full
    // size afterwards.
    node.SetLocalScale({});
    t.Frames(2);
    EXPECT_FALSE(t.log().Contains("PolygonCollider")) << "a vanishing piece is not a bad shape";
    node.SetLocalScale({1, 1, 1});
    t.Frames(2);
    EXPECT_TRUE(box.OverlapPoint({18, 100, 0})) << "grown back";
}

TEST_F(PhysicsBody, ShapesBox2DCannotTakeAreRefusedWithAnError) {
    struct Case {
        std::vector<engine::Vec2> points;
        const char* message;
    };
    const std::vector<Case> cases{
        {{{0, 0}, {10, 0}}, "needs 3 to 8 points, has 2"},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 1}},
         "needs 3 to 8 points, has 9"},
        {{{0, 0}, {10, 0}, {20, 0}}, "enclose no area"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so a message left by the previous one cannot satisfy the checks.
        t.log().Clear();
        auto& node = t.Root("bad");
        node.AddComponent<engine::PolygonCollider>().SetPoints(c.points);
        EXPECT_TRUE(t.log().Contains("PolygonCollider on node 'bad': ")) << c.message;
        EXPECT_TRUE(t.log().Contains(c.message)) << c.message;
        // The query circle reaches over points of every case, so an empty result shows that the
        // refused shape left nothing in the world.
        EXPECT_TRUE(physics().OverlapCircle({5, 0, 0}, 5).empty()) << c.message;
        node.Destroy();
        t.Frames(1);
    }
}
