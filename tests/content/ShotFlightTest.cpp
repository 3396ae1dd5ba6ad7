// Shots flown through the shipped shooting scene with its real physics: off the walls, into the pile,
// and in view of the camera at the window sizes players have.
#include "ShootingScene.h"
#include "content/GameArt.h"
#include "content/ShooterTemplates.h"
#include "content/ShooterView.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"

#include <optional>

namespace {

using engine::Vec3;
using S = ShooterTemplates;

// Where the projectile first touched a piece in flight.
struct FirstTouch : engine::Component, engine::ContactListener {
    Shooter* shooter = nullptr;
    std::optional<Vec3> at;
    void OnCollisionEnter(const engine::Collision& collision) override {
        // The aiming line's flight is told to the same listeners, before the shot is in flight.
        if (!shooter->animating()) return;
        if (!at && collision.other.node().GetComponent<Bubble>()) at = collision.point;
    }
};

struct Aim {
    float dx, dy;
};

// From the launch position at 540 × 960: up the middle, off the left wall, off the right wall.
const std::vector<Aim> kAims{{0, 300}, {-250, 300}, {250, 330}, {-120, 300}, {200, 200}};

// Lets the pile rise and come to rest, so the flight meets it where the aiming line did.
void Settle(ShootingSceneRun& run) {
    run.t().RunFor(8);
}

// Flies one shot aimed at `aim`, calling `each` every frame of its flight.
template <class Each> void Fly(ShootingSceneRun& run, Aim aim, Each each) {
    run.Aim(aim.dx, aim.dy);
    ASSERT_FALSE(run.shooter->dots().empty());
    run.Lift();
    ASSERT_TRUE(run.shooter->animating());
    for (int frame = 0; run.shooter->animating(); ++frame) {
        ASSERT_LT(frame, 600) << "the shot never came back";
        each();
        run.t().Frames(1);
    }
}

} // namespace

TEST(ShotFlight, AShotAimedAtASideWallComesBackOffItAndStaysInsideTheFrame) {
    for (const Aim aim : {Aim{-250, 45}, Aim{250, 50}}) {
        ShootingSceneRun run;
        const float reach = ShooterSceneBuilder::kProjectileRadius + 0.5f;
        bool wentOut = false, cameBack = false;
        Fly(run, aim, [&] {
            const Vec3 at = run.shooter->node().position();
            EXPECT_GE(at.x, S::kLeft + reach - 1) << aim.dx;
            EXPECT_LE(at.x, S::kRight - reach + 1) << aim.dx;
            EXPECT_GE(at.y, S::kFloor + reach - 1) << aim.dx;
            EXPECT_LE(at.y, S::kCeiling - reach + 1) << aim.dx;
            const float vx = run.shooter->rigibody->velocity().x;
            const bool outwards = aim.dx < 0 ? vx < 0 : vx > 0;
            wentOut = wentOut || outwards;
            cameBack = cameBack || (wentOut && !outwards && vx != 0);
        });
        EXPECT_TRUE(wentOut && cameBack) << "banked off the wall on the side of " << aim.dx;
    }
}

TEST(ShotFlight, TheAimingLineEndsWhereTheShotFirstMeetsAPiece) {
    ShootingSceneRun run;
    auto& touch = run.shooter->node().AddComponent<FirstTouch>();
    touch.shooter = run.shooter;
    int landed = 0;
    for (const Aim aim : kAims) {
        Settle(run);
        touch.at.reset();
        run.Aim(aim.dx, aim.dy);
        ASSERT_FALSE(run.shooter->dots().empty());
        const Vec3 lastDot = run.shooter->dots().back()->position();
        // A line that comes back down to the launch position met nothing.
        const bool meets = lastDot.y > run.shooter->initialPos().y;
        Fly(run, aim, [] {});
        ASSERT_EQ(touch.at.has_value(), meets) << aim.dx << " " << aim.dy;
        if (!meets) continue;
        ++landed;
        EXPECT_NEAR(touch.at->x, lastDot.x, 0.5f) << aim.dx << " " << aim.dy;
        EXPECT_NEAR(touch.at->y, lastDot.y, 0.5f) << aim.dx << " " << aim.dy;
    }
    EXPECT_GE(landed, 3);
}

TEST(ShotFlight, TheShotStaysInSightOnEveryFrameAtEveryWindowShape) {
    struct Window {
        int width, height;
    };
    for (const Window w : {Window{540, 960}, Window{1080, 2400}, Window{1920, 1080}}) {
        ShootingSceneRun run(w.width, w.height);
        auto* view = run.Find<ShooterView>();
        const float scale = static_cast<float>(w.height) / 960;
        for (const Aim aim : kAims) {
            Fly(run, {aim.dx * scale, aim.dy * scale}, [&] {
                const Vec3 at = run.camera().WorldToScreenPoint(run.shooter->node().position());
                EXPECT_GE(at.x, 0) << w.width << "x" << w.height << " aim " << aim.dx;
                EXPECT_LE(at.x, static_cast<float>(w.width))
                    << w.width << "x" << w.height << " aim " << aim.dx;
                EXPECT_GE(at.y, 0) << w.width << "x" << w.height << " aim " << aim.dx;
                EXPECT_LE(at.y, view->hud->screenRect().min.y)
                    << w.width << "x" << w.height << " aim " << aim.dx << ": under the HUD";
            });
            run.t().RunFor(1.5);
        }
    }
}

TEST(ShotFlight, TheHudCoversNoPieceAndTheLaunchAreaSitsAboveTheHintAtFourWindowSizes) {
    struct Window {
        int width, height;
    };
    const float half = GameArt::kPieceWorldSize / 2;
    for (const Window w : {Window{540, 960}, Window{1080, 1920}, Window{1080, 2400}, Window{1920, 1080}}) {
        ShootingSceneRun run(w.width, w.height);
        const std::string size = std::to_string(w.width) + "x" + std::to_string(w.height);
        auto* view = run.Find<ShooterView>();
        const float hudEdge = view->hud->screenRect().min.y;
        const float hintTop = view->hint->screenRect().max.y;
        const auto screenY = [&](float y) { return run.camera().WorldToScreenPoint({0, y, 0}).y; };
        const auto piecesClearOfTheHud = [&](const char* end) {
            for (const auto& p : run.pieces()) {
                const float top = std::min(p->node().position().y + half, p->mr->clipAbove.value_or(1e9f));
                EXPECT_LE(screenY(top), hudEdge + 0.5f) << size << " " << end << ": " << p->node().name();
            }
        };
        run.t().Frames(2);
        piecesClearOfTheHud("bottom");
        const Vec3 launch = run.Launch();
        const float launchBottom =
            screenY(run.shooter->initialPos().y - ShooterSceneBuilder::kProjectileRadius);
        EXPECT_GE(screenY(S::kFloor), hintTop) << size << ": the frame's floor is above the hint";
        EXPECT_GT(launchBottom, hintTop) << size << ": the ball is above the hint";
        EXPECT_GE(launch.x, 0);
        EXPECT_LE(launch.x, static_cast<float>(w.width));
        const float left = run.camera().WorldToScreenPoint({S::kLeft, 0, 0}).x;
        const float right = run.camera().WorldToScreenPoint({S::kRight, 0, 0}).x;
        EXPECT_GE(left, 0) << size << ": the board's width fits";
        EXPECT_LE(right, static_cast<float>(w.width)) << size;

        // The camera at the top end of its glide, where it stands once the lower end is clear.
        run.glide->node().SetPosition(CameraBubbleShooter::topPos);
        EXPECT_LE(screenY(S::kCeiling), hudEdge) << size << ": the ceiling shows under the HUD";
        for (const auto& p : run.pieces())
            EXPECT_LE(screenY(p->node().position().y + half), hudEdge + 0.5f)
                << size << ": the whole pile shows at the top";
    }
}
