/*
 * Checks the quads the renderer produces, both by filling a SpriteBatch directly and by building a
 * small scene, running frames and reading the batch back. The scene tests need a camera node, and
 * cover drawing order, visibility, placement, outlines, lines and clipping. The direct tests cover
 * the values written per vertex, the level of detail, the grouping of quads into runs and the
 * folding of a full-screen veil. Four vertices in a row make a quad, so vertex 4 * q is the first
 * corner of quad q.
 */
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestApp.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Counterclockwise from the lower left, one pixel a side, which the level-of-detail arithmetic
// further down relies on.
constexpr engine::Vec2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// The red channel of each quad's first vertex, in drawing order.
std::vector<int> QuadReds(const engine::SpriteBatch& batch) {
    std::vector<int> reds;
    for (size_t i = 0; i < batch.vertices().size(); i += 4) reds.push_back(batch.vertices()[i].r);
    return reds;
}

// The red value serves as the piece's identity: it goes in as red / 255 and comes back as a byte
// in the vertices, so a test can tell which sprite a quad belongs to. Keep it within 0 to 255.
engine::SpriteRenderer& Piece(TestApp& t, engine::Vec3 at, int red, int sortingOrder = 0,
                              engine::Node* parent = nullptr) {
    auto& node = parent ? parent->CreateChild("P") : t.Root("P");
    node.SetPosition(at);
    auto& sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite.material().SetColor({static_cast<float>(red) / 255.0f, 0, 0, 1});
    sprite.sortingOrder = sortingOrder;
    return sprite;
}

} // namespace

TEST(RenderBatch, EachQuadCarriesItsLayerAndTheFlagsThatPickItsShading) {
    struct Case {
        engine::QuadKind kind;
        engine::BlendMode blend;
        int layer;
        float hardLight, outline, additive;
    };
    const Case cases[] = {
        {engine::QuadKind::Picture, engine::BlendMode::Alpha, 0, 0, 0, 0},
        {engine::QuadKind::HardLightPicture, engine::BlendMode::Alpha, 2, 1, 0, 0},
        {engine::QuadKind::Picture, engine::BlendMode::Additive, -1, 0, 0, 1},
        {engine::QuadKind::Outline, engine::BlendMode::Alpha, 1, 0, 1, 0},
    };
    engine::SpriteBatch batch;
    for (const Case& c : cases) {
        engine::QuadShade shade;
        shade.kind = c.kind;
        shade.blend = c.blend;
        if (c.kind == engine::QuadKind::Outline)
            batch.AddOutlineQuad(kCorners, c.layer, {0, 0, 1, 1}, 0.25f, 0.5f, shade);
        else
            batch.AddQuad(kCorners, c.layer, {0, 0, 1, 1}, shade);
    }
    ASSERT_EQ(batch.quadCount(), 4);
    for (int q = 0; q < 4; ++q) {
        const Case& c = cases[q];
        for (int corner = 0; corner < 4; ++corner) {
            // The flags are checked on all four corners, not just the first, because each vertex
            // carries its own copy.
            const engine::SpriteVertex& v = batch.vertices()[static_cast<size_t>(q * 4 + corner)];
            EXPECT_FLOAT_EQ(v.params[2], static_cast<float>(c.layer)) << q;
            EXPECT_FLOAT_EQ(v.params[3], c.additive) << q;
            EXPECT_FLOAT_EQ(v.mode[0], c.hardLight) << q;
            EXPECT_FLOAT_EQ(v.mode[1], c.outline) << q;
        }
    }
    // Vertex 12 opens the fourth quad, the one outline in the table.
    EXPECT_FLOAT_EQ(batch.vertices()[12].mode[2], 0.25f) << "the outline's reach";
    EXPECT_FLOAT_EQ(batch.vertices()[12].mode[3], 0.5f) << "its softness";
}

TEST(RenderBatch, TwoThousandSpritesAndAThousandParticlesAreOneDraw) {
    TestApp t;
    t.Root("Camera").AddComponent<engine::Camera>();
    // A grid of 40 columns and 50 rows, 10 units apart.
    for (int i = 0; i < 2000; ++i)
        Piece(t, {static_cast<float>(i % 40) * 10, static_cast<float>(i / 40) * 10, 5}, i % 255);
    for (int s = 0; s < 10; ++s) {
        auto& ps = t.Root("Effect").AddComponent<engine::ParticleSystem>();
        ps.main.startLifetime = 10;
        ps.main.maxParticles = 100;
        // Ten systems with a burst of 100 each give the 1000 particles; the limit of 100 just lets
        // a whole burst through, and the long lifetime keeps it alive for the count.
        ps.emission.bursts = {{0, 100}};
        ps.renderer.blend = s % 2 ? engine::BlendMode::Additive : engine::BlendMode::Alpha;
    }
    t.Frames(2);
    EXPECT_EQ(t.app().renderer().lastQuadCount(), 3000);
    EXPECT_EQ(t.app().renderer().lastDrawCalls(), 1) << "alpha and additive quads blend in the same draw";
}

TEST(RenderBatch, OrderIsSortingOrderThenFartherFirstThenHierarchy) {
    TestApp t;
    t.Root("Camera").AddComponent<engine::Camera>();
    Piece(t, {0, 0, 5}, 1, 1);
    Piece(t, {0, 0, 98}, 2, 0);
    Piece(t, {0, 0, 5}, 3, 0);
    auto& parent = Piece(t, {0, 0, 5}, 4, 0).node();
    Piece(t, {0, 0, 0}, 5, 0, &parent);
    Piece(t, {0, 0, -15}, 6, -1);
    t.Frames(1);
    // Piece 6 leads with order -1 and piece 1 ends with order 1, whatever their depth. Among those
    // of order 0, piece 2 at depth 98 is farthest, and 3 precedes 4 at equal depth because its
    // node was created earlier. The child 5 follows its parent 4.
    EXPECT_EQ(QuadReds(t.app().renderer().batch()), (std::vector<int>{6, 2, 3, 4, 5, 1}));
}

TEST(RenderBatch, InactiveAndDisabledRenderersAreNotDrawn) {
    TestApp t;
    t.Root("Camera").AddComponent<engine::Camera>();
    Piece(t, {0, 0, 5}, 1).SetEnabled(false);
    Piece(t, {0, 0, 5}, 2).node().SetActive(false);
    auto& hiddenParent = t.Root("Hidden");
    Piece(t, {0, 0, 5}, 3, 0, &hiddenParent);
    // The child stays active itself and is hidden through its parent alone.
    hiddenParent.SetActive(false);
    Piece(t, {0, 0, 5}, 4);
    t.Frames(1);
    EXPECT_EQ(QuadReds(t.app().renderer().batch()), (std::vector<int>{4}));
}

TEST(RenderBatch, NothingIsDrawnWithoutACamera) {
    TestApp t;
    Piece(t, {0, 0, 5}, 1);
    t.Frames(1);
    EXPECT_EQ(t.app().renderer().lastQuadCount(), 0);
}

TEST(RenderBatch, SpriteQuadFollowsTheNodeThroughTheCamera) {
    TestApp t;
    auto& camera = t.Root("Camera");
    camera.SetPosition({100, 0, -100});
    // The size is half the view's height: 960 pixels over 2 * 240 units makes two pixels a unit.
    camera.AddComponent<engine::Camera>().orthographicSize = 240;
    auto& sprite = Piece(t, {110, 5, 5}, 1);
    sprite.size = {20, 10};
    sprite.node().SetLocalRotation(90);
    t.Frames(1);
    const auto& v = t.app().renderer().batch().vertices();
    ASSERT_EQ(v.size(), 4u);
    // Two pixels a unit, the camera's x at the screen's middle; turned a quarter, the first corner
    // (bottom-left of the picture) lies at the lower right.
    EXPECT_NEAR(v[0].x, 270 + 2 * (10 + 5), 1e-3f);
    // Half the size is (10, 5), so the corner (-10, -5) turns to (5, -10). With the centre at (10,
    // 5) from the camera, that lands on pixel (300, 470).
    EXPECT_NEAR(v[0].y, 480 + 2 * (5 - 10), 1e-3f);
    // The opposite corner (10, 5) turns to (-5, 10), which lands on (280, 510).
    EXPECT_NEAR(v[2].x, 270 + 2 * (10 - 5), 1e-3f);
    EXPECT_NEAR(v[2].y, 480 + 2 * (5 + 10), 1e-3f);
}

TEST(RenderBatch, ADrawOffsetMovesThePictureAndLeavesTheCameraWhereItStands) {
    TestApp t;
    auto& node = t.Root("Camera");
    node.SetPosition({100.25f, 0.1f, -100});
    auto& camera = node.AddComponent<engine::Camera>();
    camera.orthographicSize = 240; // two pixels a unit
    Piece(t, {110, 5, 5}, 1).size = {20, 10};
    t.Frames(1);
    // Kept as plain numbers, because they are compared with the vertices of a later frame.
    const float restX = t.app().renderer().batch().vertices()[0].x;
    const float restY = t.app().renderer().batch().vertices()[0].y;
    camera.drawOffset = {3, -2, 0};
    t.Frames(1);
    const auto& v = t.app().renderer().batch().vertices();
    EXPECT_NEAR(v[0].x, restX - 2 * 3, 1e-3f) << "the picture moves against the camera's offset";
    EXPECT_NEAR(v[0].y, restY + 2 * 2, 1e-3f);
    EXPECT_EQ(node.position(), (engine::Vec3{100.25f, 0.1f, -100})) << "exactly where it stood";
    // The offset plays no part in the conversion: 270 + 2 * 9.75 = 289.5, as if it were zero.
    EXPECT_EQ(camera.WorldToScreenPoint({110, 5, 5}).x, 270 + 2 * (110 - 100.25f)) << "and reads from there";
}

TEST(RenderBatch, EnabledOutlineDrawsOneRimJustBehindItsSpriteAsFarAsItsDistancePictureReaches) {
    struct Case {
        float width;
        float quadWidth;
        float reach;
    };
    // The picture has two texels a unit; its distance picture reaches 32 texels, 16 units.
    for (const Case c : {Case{5, 60, 10.0f / 32}, Case{40, 82, 1}}) {
        TestApp t;
        t.Root("Camera").AddComponent<engine::Camera>();
        auto& sprite = Piece(t, {0, 0, 5}, 9);
        // 100 texels across 50 units give the two texels a unit used in the expected reach.
        sprite.sprite = &t.app().sprites().Define({"Rim", 100, 100, {50, 50}, {}, {}, {}, true});
        auto& outline = sprite.node().AddComponent<engine::Outline>();
        outline.color = {1, 1, 0, 1};
        outline.width = c.width;
        t.Frames(1);
        const auto& v = t.app().renderer().batch().vertices();
        // Two quads: the rim in vertices 0 to 3, the sprite from vertex 4 on.
        ASSERT_EQ(v.size(), 8u);
        EXPECT_FLOAT_EQ(v[0].mode[1], 1) << "an outline quad";
        EXPECT_EQ(v[0].g, 255) << "the rim has the outline's colour";
        EXPECT_NEAR(v[2].x - v[0].x, c.quadWidth, 1e-3f) << c.width;
        EXPECT_NEAR(v[0].mode[2], c.reach, 1e-5f) << c.width;
        EXPECT_EQ(v[4].r, 9) << "the sprite itself comes after its rim";
        outline.SetEnabled(false);
        t.Frames(1);
        EXPECT_EQ(t.app().renderer().batch().vertices().size(), 4u);
    }
}

TEST(RenderBatch, LineDrawsASegmentPerStepWithinAStrokeAndARoundJointPerPoint) {
    struct Case {
        std::vector<int> strokeStarts;
        size_t segments;
    };
    // Each entry is the index of a point that begins a new stroke, and no segment joins it to the
    // point before. Four points have three steps; a start at 2 leaves 0-1 and 2-3, and starts at 1
    // and 3 leave only 1-2.
    for (const auto& c : {Case{{}, 3}, Case{{2}, 2}, Case{{1, 3}, 1}}) {
        TestApp t;
        t.Root("Camera").AddComponent<engine::Camera>();
        auto& line = t.Root("Line").AddComponent<engine::LineRenderer>();
        line.width = 8;
        line.SetPositions({{0, 0, -15}, {30, 0, -15}, {30, 30, -15}, {0, 30, -15}}, c.strokeStarts);
        t.Frames(1);
        const auto& v = t.app().renderer().batch().vertices();
        // All four points keep their joint, even one alone in its stroke, so the cases come to 28,
        // 24 and 20 vertices.
        ASSERT_EQ(v.size(), (c.segments + 4) * 4u) << c.segments;
        // The side from corner 0 to corner 3 runs across the segment, so its length is the line's
        // width.
        EXPECT_NEAR(std::hypot(v[3].x - v[0].x, v[3].y - v[0].y), 8, 1e-3f)
            << "the first segment is as wide as the line";
        EXPECT_FLOAT_EQ(line.SortDepth(), -15);
    }
}

TEST(RenderBatch, ALineWithARimDrawsItFirstWiderInItsOwnColour) {
    TestApp t;
    t.Root("Camera").AddComponent<engine::Camera>();
    auto& line = t.Root("Line").AddComponent<engine::LineRenderer>();
    line.width = 8;
    line.color = {1, 1, 1, 1};
    line.edgeWidth = 3;
    line.edgeColor = {0.5f, 0, 0, 1};
    line.SetPositions({{0, 0, -15}, {30, 0, -15}});
    t.Frames(1);
    const auto& v = t.app().renderer().batch().vertices();
    // A segment and two round ends, the rim's first, then the line's.
    ASSERT_EQ(v.size(), 2 * 3 * 4u);
    // The edge is added on both sides of the line, giving 14.
    EXPECT_NEAR(std::hypot(v[3].x - v[0].x, v[3].y - v[0].y), 8 + 2 * 3, 1e-3f) << "the rim";
    // Half of 255 is 127.5, so the tolerance accepts rounding either way.
    EXPECT_NEAR(v[0].r, 128, 1);
    EXPECT_EQ(v[0].g, 0);
    // The rim takes the first three quads, vertices 0 to 11, so vertex 12 opens the line's own
    // segment.
    EXPECT_NEAR(std::hypot(v[15].x - v[12].x, v[15].y - v[12].y), 8, 1e-3f) << "the line over it";
    EXPECT_EQ(v[12].g, 255);
}

TEST(RenderBatch, ASpriteClippedAboveAHeightDrawsOnlyWhatLiesBelowIt) {
    struct Case {
        float clipAbove, rotation;
        size_t vertices;
        float area;
    };
    // A 20-unit square at the origin, one pixel a unit: whole, gone, cut straight, and turned so that
    // the cut leaves five corners (its top, 14.14 units up, loses a triangle 9.14 units high).
    const float apex = 10 * std::sqrt(2.0f) - 5;
    for (const Case c :
         {Case{50, 0, 4, 400}, Case{-50, 0, 0, 0}, Case{5, 0, 4, 300}, Case{5, 45, 8, 400 - apex * apex}}) {
        TestApp t;
        t.Root("Camera").AddComponent<engine::Camera>();
        auto& sprite = Piece(t, {0, 0, 5}, 1);
        sprite.size = {20, 20};
        sprite.clipAbove = c.clipAbove;
        sprite.node().SetLocalRotation(c.rotation);
        t.Frames(1);
        const auto& v = t.app().renderer().batch().vertices();
        ASSERT_EQ(v.size(), c.vertices) << c.clipAbove << " at " << c.rotation;
        float area = 0;
        for (size_t q = 0; q < v.size(); q += 4)
            for (size_t i = 0; i < 4; ++i) {
                const auto &a = v[q + i], &b = v[q + (i + 1) % 4];
                // The shoelace sum over each quad's sides. It comes out positive for
                // counterclockwise corners, so a quad wound the other way would fail the area
                // check as well.
                area += (a.x * b.y - b.x * a.y) / 2;
                // Height 0 lies at pixel 480 and y grows upward, so nothing may rise above 480
                // plus the cut.
                EXPECT_LE(a.y, 480 + c.clipAbove + 1e-3f);
            }
        EXPECT_NEAR(area, c.area, 0.05f) << c.clipAbove << " at " << c.rotation;
    }
    // The picture is cut with its quad: three quarters of it up to the cut.
    TestApp t;
    t.Root("Camera").AddComponent<engine::Camera>();
    auto& sprite = Piece(t, {0, 0, 5}, 1);
    sprite.size = {20, 20};
    sprite.clipAbove = 5;
    t.Frames(1);
    // The cut at 5 keeps 15 of the 20 units, so the top corners sample at 15 / 20.
    EXPECT_FLOAT_EQ(t.app().renderer().batch().vertices()[2].v, 0.75f);
}

TEST(RenderBatch, APictureAtAboutItsOwnSizeSamplesLevelZeroAndASmallerOneTheLevelItsSizeCalls) {
    struct Case {
        float pixels; // the quad's side on screen
        float texels; // the side of its texture region
        float level;
    };
    const Case cases[] = {
        {100, 100, 0}, // its own size
        {100, 125, 0}, // a little smaller still counts as its own size
        {100, 200, 1}, // half size: the first smaller level
        {100, 400, 2}, // a quarter
        {100, 50, 0},  // drawn larger than it is
        {0, 100, 0},   // a quad of no size
    };
    for (const Case& c : cases) {
        const engine::Vec2 corners[4] = {
            {10, 10}, {10 + c.pixels, 10}, {10 + c.pixels, 10 + c.pixels}, {10, 10 + c.pixels}};
        // The region's side as a share of a layer, which LevelOfDetail has to turn back into
        // texels. The level then follows the base-2 logarithm of texels over pixels: 400 over 100
        // gives 2, while 125 over 100 gives about 0.32 and is taken as 0.
        const float uv = c.texels / engine::SpriteBatch::kLayerTexels;
        EXPECT_NEAR(engine::SpriteBatch::LevelOfDetail(corners, {0, 0, uv, uv}), c.level, 1e-5f)
            << c.pixels << " pixels for " << c.texels << " texels";
    }
}

TEST(RenderBatch, QuadsThatSampleAlikeInARowAreOneDrawAndAPlainQuadNeedsNoLevels) {
    const float big = 8.0f / engine::SpriteBatch::kLayerTexels; // 8 texels on a quad of one pixel
    engine::SpriteBatch batch;
    const engine::QuadShade shade;
    batch.AddQuad(kCorners, 0, {0, 0, 0.0001f, 0.0001f}, shade);
    batch.AddQuad(kCorners, 0, {0, 0, big, big}, shade);
    batch.AddQuad(kCorners, 1, {0, 0, big, big}, shade);
    batch.AddQuad(kCorners, -1, {0, 0, 1, 1}, shade); // plain white: a whole layer's region, no picture
    batch.AddQuad(kCorners, 0, {0, 0, 0.0001f, 0.0001f}, shade);
    ASSERT_EQ(batch.runs().size(), 3u);
    // First quad, quad count, and whether the run is mipmapped. Going from layer 0 to layer 1 does
    // not split the second run. The plain quad at index 3 joins the third run although its region
    // spans a whole layer, since no picture is sampled.
    const int expected[3][3] = {{0, 1, 0}, {1, 2, 1}, {3, 2, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(batch.runs()[i].firstQuad, expected[i][0]) << "run " << i;
        EXPECT_EQ(batch.runs()[i].quadCount, expected[i][1]) << "run " << i;
        EXPECT_EQ(batch.runs()[i].mipmapped, expected[i][2] == 1) << "run " << i;
    }
    // Eight texels on one pixel call for level 3, as 2 to the third is 8.
    EXPECT_FLOAT_EQ(batch.vertices()[4].lod, 3.0f);
    batch.Clear();
    EXPECT_TRUE(batch.runs().empty());
}

// A dimmed screen behind a dialog: the veil over the whole screen darkens what came before it and the
// clear colour, and is not drawn itself; what comes after it is not darkened.
TEST(RenderBatch, APlainVeilOverTheWholeScreenIsFoldedIntoWhatLiesBeneath) {
    engine::SpriteBatch batch;
    // The size given here is what a later quad is measured against to count as covering the whole
    // screen.
    batch.Clear(100, 50);
    engine::QuadShade below;
    below.brightness = 0.8f;
    batch.AddQuad(kCorners, 0, {0, 0, 0.01f, 0.01f}, below);
    engine::QuadShade veil;
    veil.color = {0.2f, 0.4f, 0.6f, 0.25f};
    // One pixel past every edge, so covering the screen does not require matching it exactly.
    const engine::Vec2 screen[4] = {{-1, -1}, {101, -1}, {101, 51}, {-1, 51}};
    batch.AddQuad(screen, -1, {0, 0, 1, 1}, veil);
    batch.AddQuad(kCorners, 0, {0, 0, 0.01f, 0.01f}, engine::QuadShade{});
    // Three quads were added and the veil left none, so vertex 4 belongs to the quad added after
    // it.
    ASSERT_EQ(batch.quadCount(), 2);
    // A veil of alpha 0.25 lets 0.75 of what lies beneath through, on top of the brightness
    // already set.
    EXPECT_FLOAT_EQ(batch.vertices()[0].params[1], 0.8f * 0.75f) << "before the veil";
    EXPECT_FLOAT_EQ(batch.vertices()[4].params[1], 1.0f) << "after it";
    const engine::Color clear = batch.Background({1, 0, 0, 1});
    // The clear colour is blended as if the veil had been drawn over it: 1 * 0.75 + 0.2 * 0.25 =
    // 0.8. Green and blue start at 0 and receive just the veil's share, 0.4 * 0.25 and 0.6 * 0.25.
    EXPECT_FLOAT_EQ(clear.r, 0.75f + 0.05f);
    EXPECT_FLOAT_EQ(clear.g, 0.1f);
    EXPECT_FLOAT_EQ(clear.b, 0.15f);

    // Anything less than a plain veil over all of the screen is drawn as it is.
    const engine::Vec2 part[4] = {{0, 0}, {100, 0}, {100, 40}, {0, 40}};
    // Each of these three misses one condition: this one stops at height 40 of 50, the next is
    // additive, and the last has layer 0 instead of -1. All are kept, so the count goes from 2 to
    // 5 and the clear colour stays at 0.8.
    batch.AddQuad(part, -1, {0, 0, 1, 1}, veil);
    engine::QuadShade additive = veil;
    additive.blend = engine::BlendMode::Additive;
    batch.AddQuad(screen, -1, {0, 0, 1, 1}, additive);
    batch.AddQuad(screen, 0, {0, 0, 1, 1}, veil);
    EXPECT_EQ(batch.quadCount(), 5);
    EXPECT_FLOAT_EQ(batch.Background({1, 0, 0, 1}).r, 0.8f);
}
