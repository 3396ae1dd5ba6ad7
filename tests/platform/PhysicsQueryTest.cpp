/*
 * Places motionless discs and chains and asks the physics world what rays, circles and swept
 * spheres meet. Rays along z pick discs by depth, while rays within the plane hit outlines as in
 * 2D; overlap and sweep queries compare circles in x and y. Layer masks filter the candidates. The
 * expected results come from plain distances between centres, with radii chosen just either side
 * of the limit.
 */
#include "PhysicsTestScene.h"

#include <algorithm>
#include <cmath>
#include <set>

using engine::Collider;
using engine::Layers;
using engine::Vec3;

class PhysicsQuery : public PhysicsTestScene {
protected:
    // No gravity, so nothing drifts from the coordinates the expectations are computed from.
    void SetUp() override { physics().SetGravity({}); }

    // A collider with no body of its own: a static disc on a layer.
    engine::CircleCollider& Disc(Vec3 at, int layer = kPieceLayer, const std::string& name = "disc") {
        auto& node = t.Root(name);
        node.SetLayer(layer);
        node.SetPosition(at);
        auto& circle = node.AddComponent<engine::CircleCollider>();
        circle.SetRadius(kPieceRadius);
        return circle;
    }

    // A set makes the comparison independent of result order but also hides duplicates, so tests
    // that care check the size of the result separately.
    std::set<std::string> NamesOf(const std::vector<Collider*>& colliders) {
        std::set<std::string> names;
        for (auto* c : colliders) names.insert(c->node().name());
        return names;
    }
};

TEST_F(PhysicsQuery, ARayAlongZHitsTheNearestColliderOnTheMaskWithinReach) {
    Disc({0, 0, 5}, kPieceLayer, "bubble");
    Disc({0, 0, -3}, Layers::kDefault, "nearer default");
    Disc({0, 0, 20}, kPieceLayer, "deeper bubble");
    Disc({0, 0, -10}, Layers::kIgnoreRaycast, "ignored");
    const auto bubbles = Layers::MaskOf(kPieceLayer);
    struct Case {
        Vec3 origin;
        float length;
        engine::LayerMask mask;
        const char* expected; // nullptr: no hit
        float distance;
    };
    // The ray at (5, 5) is about 7 from the disc centres, inside radius 24, and meets each disc at
    // its node's z: from -100 to 5 is 105, to -3 is 97 and to -10 is 90. A reach of 104 misses the
    // bubble and exactly 105 hits it. Starting at z = 10 leaves the nearer discs behind, and x =
    // 30 lies outside them all.
    for (auto c :
         {Case{{5, 5, -100}, 10000, bubbles, "bubble", 105},
          Case{{5, 5, -100}, 10000, Layers::kDefaultRaycastLayers, "nearer default", 97},
          Case{{5, 5, -100}, 10000, Layers::kEverything, "ignored", 90},
          Case{{5, 5, -100}, 104, bubbles, nullptr, 0}, Case{{5, 5, -100}, 105, bubbles, "bubble", 105},
          Case{{5, 5, 10}, 10000, bubbles, "deeper bubble", 10},
          Case{{30, 0, -100}, 10000, Layers::kEverything, nullptr, 0}}) {
        const auto hit = physics().Raycast(c.origin, {0, 0, 1}, c.length, c.mask);
        const std::string label = std::to_string(c.origin.z) + " reach " + std::to_string(c.length);
        if (!c.expected) {
            EXPECT_FALSE(hit) << label;
            continue;
        }
        // Asserted because the checks that follow dereference the hit.
        ASSERT_TRUE(hit) << label;
        EXPECT_EQ(hit->node->name(), c.expected) << label;
        EXPECT_EQ(hit->collider->node().name(), c.expected) << label;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3) << label;
        EXPECT_NEAR(hit->point.x, c.origin.x, 1e-3) << label;
        EXPECT_NEAR(hit->point.z, c.origin.z + c.distance, 1e-3) << label;
    }
}

TEST_F(PhysicsQuery, OfOverlappingCollidersAtOneDepthTheRayTakesTheOneCentredNearest) {
    // The discs share the strip from x = 6 to 24, so both rays pass through both. At x = 10 the
    // centres are 10 and 20 away, so left wins; at x = 20 it is the reverse.
    Disc({0, 0, 5}, kPieceLayer, "left");
    Disc({30, 0, 5}, kPieceLayer, "right");
    EXPECT_EQ(physics().Raycast({10, 0, -100}, {0, 0, 1})->node->name(), "left");
    EXPECT_EQ(physics().Raycast({20, 0, -100}, {0, 0, 1})->node->name(), "right");
}

TEST_F(PhysicsQuery, ARayInThePlaneIsA2DRayCast) {
    Wall({{100, -50}, {100, 50}}, false, "right wall");
    Wall({{150, -50}, {150, 50}}, false, "farther wall");
    const auto hit = physics().Raycast({0, 10, 5}, {1, 0, 0}, 1000, Layers::kEverything);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node->name(), "right wall");
    EXPECT_NEAR(hit->distance, 100, 1e-3);
    // The surface normal faces back towards the ray's origin.
    EXPECT_NEAR(hit->normal.x, -1, 1e-5);
    EXPECT_FALSE(physics().Raycast({0, 10, 5}, {1, 0, 0}, 90, Layers::kEverything));
}

TEST_F(PhysicsQuery, AZeroDirectionIsRefusedWithAnError) {
    Disc({0, 0, 5});
    EXPECT_FALSE(physics().Raycast({0, 0, -100}, {}, 1000));
    EXPECT_TRUE(t.log().Contains("PhysicsWorld::Raycast needs a direction"));
}

TEST_F(PhysicsQuery, OverlapCircleReturnsExactlyTheCollidersTheCircleOverlaps) {
    // A 5 × 5 grid 50 apart: discs of radius 24 overlap a circle when their centre lies within r + 24.
    for (int col = 0; col < 5; ++col)
        for (int row = 0; row < 5; ++row)
            Disc({50.0f * col, 50.0f * row, 5}, kPieceLayer, std::to_string(col) + "," + std::to_string(row));
    struct Case {
        Vec3 centre;
        float radius;
        std::set<std::string> expected;
    };
    // Around (100, 100) the neighbours are 50 away and the diagonals 70.7: radius 35 reaches 59
    // and takes only the neighbours, radius 48 reaches 72 and adds the diagonals. From (125, 125)
    // the nearest centres are 35.4 away, so 11 + 24 misses and 12 + 24 hits. Radius 0 acts as a
    // point test, and at x = -60 the reach of 59 falls just short.
    const std::vector<Case> cases{
        {{100, 100, 5}, 35, {"2,2", "1,2", "3,2", "2,1", "2,3"}},
        {{100, 100, 5}, 48, {"2,2", "1,2", "3,2", "2,1", "2,3", "1,1", "1,3", "3,1", "3,3"}},
        {{125, 125, 5}, 11, {}},
        {{125, 125, 5}, 12, {"2,2", "3,2", "2,3", "3,3"}},
        {{0, 0, 5}, 0, {"0,0"}},
        {{-60, 0, 5}, 35, {}},
    };
    for (const auto& c : cases) {
        const auto found = physics().OverlapCircle(c.centre, c.radius);
        EXPECT_EQ(NamesOf(found), c.expected) << c.centre.x << ", " << c.centre.y << " r " << c.radius;
        EXPECT_EQ(found.size(), c.expected.size()) << "each collider once";
    }
}

TEST_F(PhysicsQuery, OverlapCircleSkipsIgnoreRaycastUnlessTheMaskNamesIt) {
    Disc({0, 0, 5}, kPieceLayer, "bubble");
    Disc({10, 0, 5}, Layers::kIgnoreRaycast, "ignored");
    EXPECT_EQ(NamesOf(physics().OverlapCircle({5, 0, 5}, 35)), (std::set<std::string>{"bubble"}));
    EXPECT_EQ(NamesOf(physics().OverlapCircle({5, 0, 5}, 35, Layers::kEverything)),
              (std::set<std::string>{"bubble", "ignored"}));
    EXPECT_EQ(NamesOf(physics().OverlapCircle({5, 0, 5}, 35, Layers::MaskOf(Layers::kIgnoreRaycast))),
              (std::set<std::string>{"ignored"}));
}

TEST_F(PhysicsQuery, AChainMetOnTwoSegmentsIsReportedOnce) {
    Wall({{-100, 100}, {0, 0}, {100, 100}}, false, "vee");
    // The centre is about 7 from either slope, so a radius of 20 overlaps both segments of the
    // single chain.
    EXPECT_EQ(physics().OverlapCircle({0, 10, 0}, 20).size(), 1u);
}

TEST_F(PhysicsQuery, ASphereSweptAlongZFindsWhatItsCircleOverlaps) {
    Disc({0, 0, 5}, kPieceLayer, "a");
    Disc({50, 0, 5}, kPieceLayer, "b");
    Disc({120, 0, 5}, kPieceLayer, "c");
    Disc({0, 0, 5}, Layers::kIgnoreRaycast, "ignored");
    // The reach is 35 + 24 = 59: a and b are 10 and 40 away, c is 110 away. The default mask
    // leaves out the ignored disc.
    const auto hits = physics().SphereCastAll({10, 0, 5}, 35, {0, 0, 1});
    std::set<std::string> names;
    for (const auto& h : hits) {
        names.insert(h.node->name());
        EXPECT_EQ(h.distance, 0);
    }
    EXPECT_EQ(names, (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(physics().SphereCastAll({10, 0, 5}, 35, {0, 0, -1}).size(), 2u) << "either way along z";
}

TEST_F(PhysicsQuery, ASphereSweptWithinThePlaneIsRefusedWithAnError) {
    Disc({0, 0, 5});
    // The direction has a z part too, but any movement in x is enough for the refusal.
    EXPECT_TRUE(physics().SphereCastAll({0, 0, 5}, 35, {1, 0, 1}).empty());
    EXPECT_TRUE(t.log().Contains("PhysicsWorld::SphereCastAll sweeps along z only"));
}

TEST_F(PhysicsQuery, QueriesSeeANodeMovedSinceTheLastStepOnceTransformsAreSynced) {
    auto& disc = Disc({0, 0, 5});
    disc.node().SetPosition({300, 0, 5});
    // No frame runs here, so without this call nothing would bring the moved node to the queries.
    physics().SyncTransforms();
    EXPECT_TRUE(physics().OverlapCircle({0, 0, 5}, 1).empty());
    EXPECT_EQ(physics().OverlapCircle({300, 0, 5}, 1).size(), 1u);
    // The point is about 11 from the centre; its z of 0 differs from the node's 5 and does not
    // matter.
    EXPECT_TRUE(disc.OverlapPoint({310, 5, 0}));
}
