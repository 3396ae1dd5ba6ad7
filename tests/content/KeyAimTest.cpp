// The aim-and-shoot mode played by keys in the shipped scene: Left and Right turn the aim, the chain
// key shoots along the line.
#include "shooter/KeyAim.h"

#include "content/ShootingScene.h"

#include <algorithm>

using engine::Key;

namespace {

void Hold(ShootingSceneRun& run, Key key, int frames) {
    run.t().app().input().SetKey(key, true);
    run.t().Frames(frames);
    run.t().app().input().SetKey(key, false);
    run.t().Frames(1);
}

// The side of the launch position the aiming line starts out to, in world x: the flight may bank off a
// wall later on.
float LineLeansBy(ShootingSceneRun& run) {
    const auto& dots = run.shooter->dots();
    const size_t early = std::min<size_t>(dots.size(), 5);
    if (early == 0 || !dots[early - 1]) return 0;
    return dots[early - 1]->position().x - run.shooter->initialPos().x;
}

} // namespace

TEST(KeyAim, TheArrowsTurnTheAimWithinItsLimitsAndTheChainKeyShootsAlongTheLine) {
    ShootingSceneRun run;
    KeyAim* aim = run.Find<KeyAim>();
    ASSERT_NE(aim, nullptr);
    EXPECT_TRUE(run.shooter->dots().empty()) << "no line before a key is used";

    Hold(run, Key::Right, 30);
    EXPECT_NEAR(aim->lean(), 30.0f, 1.5f) << "60 degrees a second";
    ASSERT_FALSE(run.shooter->dots().empty()) << "turning shows the line";
    EXPECT_GT(LineLeansBy(run), 0) << "to the right";

    Hold(run, Key::Left, 600);
    EXPECT_FLOAT_EQ(aim->lean(), -KeyAim::MAX_LEAN);
    EXPECT_LT(LineLeansBy(run), 0) << "to the left";

    const int shots = run.board->shotCounter();
    Hold(run, Key::Space, 1);
    EXPECT_TRUE(run.shooter->animating()) << "the shot flies";
    EXPECT_EQ(run.board->shotCounter(), shots - 1);
    EXPECT_TRUE(run.shooter->dots().empty());
    Hold(run, Key::Space, 1);
    EXPECT_EQ(run.board->shotCounter(), shots - 1) << "no second shot while one flies";

    for (int i = 0; i < 600 && run.shooter->animating(); ++i) run.t().Frames(1);
    ASSERT_FALSE(run.shooter->animating());
    run.t().Frames(2);
    EXPECT_FALSE(run.shooter->dots().empty()) << "the line comes back at the angle it had";
    EXPECT_LT(LineLeansBy(run), 0);
}
