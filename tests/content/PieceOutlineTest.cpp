/*
 * Checks the outlines of the pieces twice: as geometry, by measuring the body's corner points
 * against the drawn shape, and in motion, by dropping pieces into a tray and seeing how they come
 * to rest. Both tests go through PieceTemplates::Names and take the corners from BodyPoints, so
 * they measure the same polygon. Round outlines leave both loops early, as there are no corners to
 * measure.
 */
#include "content/PieceOutline.h"

#include "content/GameArt.h"
#include "content/GameAssets.h"
#include "content/PieceTemplates.h"
#include "platform/PhysicsTestScene.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/Shape.h"
#include "rules/BoardRules.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using engine::Vec2;

namespace {

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Turns counter-clockwise with y up: (1, 0) turned by 90 degrees becomes (0, 1).
Vec2 Turned(Vec2 v, float degrees) {
    const float a = degrees * engine::kDegToRad;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

} // namespace

// Pieces join when their centres are closer than sqrt(2400) units; a piece drawn or built past half
// that would touch a neighbour of its colour and still not join it.
TEST(PieceOutline, EveryBodyFillsItsDrawnOutlineAndPiecesThatTouchAreCloseEnoughToJoin) {
    // About 48.99, so a piece may reach at most about 24.5 units from its centre: two touching
    // pieces then have centres no farther apart than twice that.
    const float joining = std::sqrt(2400.0f);
    for (const std::string& name : PieceTemplates::Names()) {
        SCOPED_TRACE(name);
        const PieceOutline outline = PieceOutline::Of(name);
        // Obstacles are let off the joining limit, but their body is still measured below.
        if (!BoardRules::IsObstacleTemplate(name)) {
            EXPECT_LT(2 * outline.Reach(), joining);
        }
        if (outline.round()) continue;
        const std::vector<Vec2> body = outline.BodyPoints(engine::PolygonCollider::kMaxPoints);
        ASSERT_GE(body.size(), 3u);
        ASSERT_LE(body.size(), engine::PolygonCollider::kMaxPoints);
        const engine::Shape drawn = outline.Drawn({0, 0}, 1);
        float farthest = 0;
        for (size_t i = 0; i < body.size(); ++i) {
            // The distance is negative inside the shape, so this limits only how far a corner may
            // stick out.
            EXPECT_LT(drawn.Distance(body[i]), 0.01f) << "body point " << i << " sticks out of the picture";
            const Vec2 mid = (body[i] + body[(i + 1) % body.size()]) * 0.5f;
            // Only a lower bound: where a convex side bridges a notch in the picture, its middle
            // lies outside the drawing and passes.
            EXPECT_GT(drawn.Distance(mid), -1)
                << "side " << i << " falls more than a unit short of the picture";
            const Vec2 a = body[i], b = body[(i + 1) % body.size()], c = body[(i + 2) % body.size()];
            // The cross product of two consecutive sides is positive for a left turn. For (0,0),
            // (1,0), (1,1) it is 1 * 1 - 0 * 0 = 1. The indices wrap round, so the corners at the
            // seam are tested too.
            EXPECT_GT((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), 0)
                << "convex, counter-clockwise";
            farthest = std::max(farthest, Length(body[i]));
        }
        EXPECT_LE(farthest, outline.Reach() + 1e-4f);
        EXPECT_GT(farthest, outline.Reach() - 1) << "the body reaches about as far as the picture";
    }
}

class PieceBody : public PhysicsTestScene {};

// A round body would keep whatever tilt it landed with; a body of the piece's own outline settles on a side.
TEST_F(PieceBody, EveryCorneredPieceDroppedTiltedComesToRestOnAFlatSide) {
    GameArt::DefineAll(t.app().sprites());
    GameAssets assets;
    PieceTemplates::Register(t.app(), assets);
    Tray(300);
    for (const std::string& name : PieceTemplates::Names()) {
        const PieceOutline outline = PieceOutline::Of(name);
        if (outline.round()) continue;
        SCOPED_TRACE(name);
        engine::Node& piece =
            t.app().sceneGraph().Instantiate(*t.app().templates().Find(name), &t.Root(name));
        // Dropped from above the floor and tilted, so the piece has to turn before it can lie on a
        // side.
        piece.SetPosition({0, 80, 5});
        piece.SetRotation(17);
        t.RunFor(3);
        // Turns the corners by the piece's final rotation and lifts them by its height. After
        // sorting, the first two are the lowest corners; when they are level, the side between
        // them lies flat.
        std::vector<float> heights;
        for (const Vec2 p : outline.BodyPoints(engine::PolygonCollider::kMaxPoints))
            heights.push_back(piece.position().y + Turned(p, piece.rotation()).y);
        std::sort(heights.begin(), heights.end());
        EXPECT_NEAR(heights[0], 0, 2) << "on the floor, past the shapes' thin skins";
        EXPECT_NEAR(heights[1], heights[0], 0.5f) << "resting on a side, not a corner";
        // The next piece is dropped at the same spot, so this one is removed and a frame run
        // first.
        piece.Destroy();
        t.Frames(1);
    }
}
