/*
 * Checks colour gradients and the life of particles from burst to end. The particle tests make
 * their systems through Burst, adjust them, let time run, and read the particles or the drawn
 * vertices. Settings that shape the emission are put in place before the first frame, because a
 * burst at time 0 goes off in it.
 */
#include "platform/render/Camera.h"
#include "platform/render/Gradient.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteBatch.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace {

// Makes a system that emits count particles at time 0 with speeds between 50 and 150. The limit of
// 1000 is above the counts used here, so a test of the cap must lower it.
engine::ParticleSystem& Burst(TestApp& t, int count, float lifetime) {
    auto& ps = t.Root("Effect").AddComponent<engine::ParticleSystem>();
    ps.main.startLifetime = lifetime;
    ps.main.startSpeed = {50, 150};
    ps.main.maxParticles = 1000;
    ps.emission.bursts = {{0, count}};
    return ps;
}

} // namespace

TEST(RenderGradient, TwoKeysRunLinearlyAndHoldOutside) {
    // Colour and alpha have their own keys: red runs to blue while alpha falls from 1 to 0, so at
    // 0.25 red is 0.75, blue 0.25 and alpha 0.75.
    const engine::Gradient g({{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}}, {{1, 0}, {0, 1}});
    struct Case {
        float time;
        engine::Color expected;
    };
    for (const Case c :
         {Case{0, {1, 0, 0, 1}}, Case{0.25f, {0.75f, 0, 0.25f, 0.75f}}, Case{0.5f, {0.5f, 0, 0.5f, 0.5f}},
          Case{1, {0, 0, 1, 0}}, Case{-1, {1, 0, 0, 1}}, Case{2, {0, 0, 1, 0}}}) {
        const engine::Color v = g.Evaluate(c.time);
        EXPECT_NEAR(v.r, c.expected.r, 1e-5f) << c.time;
        EXPECT_NEAR(v.b, c.expected.b, 1e-5f) << c.time;
        EXPECT_NEAR(v.a, c.expected.a, 1e-5f) << c.time;
    }
    const engine::Gradient keyAlphaOnly({{{0.2f, 0.4f, 0.6f, 0.1f}, 0}}, {});
    EXPECT_FLOAT_EQ(keyAlphaOnly.Evaluate(0.5f).a, 1) << "transparency comes from the alpha keys alone";
}

TEST(RenderParticles, BurstLivesItsLifetimeThenTheSystemIsDead) {
    TestApp t;
    auto& ps = Burst(t, 30, 0.5f);
    // Shorter than the lifetime, so the particles outlast it until 0.5 s; the checks near 0.4 s
    // and 0.6 s fall on either side of that.
    ps.main.duration = 0.3f;
    t.Frames(1);
    EXPECT_EQ(ps.particleCount(), 30);
    EXPECT_TRUE(ps.IsAlive());
    t.RunFor(0.4);
    EXPECT_EQ(ps.particleCount(), 30);
    t.RunFor(0.2);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive()) << "a one-shot system stops after its duration and last particle";
}

TEST(RenderParticles, SameSeedPlaysTheSameWayAndIgnoresTheSharedGenerator) {
    TestApp t;
    auto& a = Burst(t, 20, 2);
    auto& b = Burst(t, 20, 2);
    a.main.gravity = b.main.gravity = {0, -300};
    t.Frames(10);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (int i = 0; i < a.particleCount(); ++i) {
        EXPECT_EQ(a.particles()[static_cast<size_t>(i)].position,
                  b.particles()[static_cast<size_t>(i)].position);
        EXPECT_EQ(a.particles()[static_cast<size_t>(i)].velocity,
                  b.particles()[static_cast<size_t>(i)].velocity);
    }
    auto& c = Burst(t, 20, 2);
    c.randomSeed = 99;
    t.Frames(1);
    EXPECT_NE(c.particles()[0].velocity, a.particles()[0].velocity) << "another seed, another effect";
}

TEST(RenderParticles, MotionFollowsSpeedSpreadAndGravity) {
    TestApp t;
    auto& ps = Burst(t, 50, 5);
    ps.main.startSpeed = 100;
    ps.shape.direction = 90;
    ps.shape.spread = 0;
    ps.main.gravity = {0, -100};
    // Although the node stands at x = 10, the particles report x near 0: their positions are
    // relative to it.
    ps.node().SetPosition({10, 20, 0});
    t.Frames(1);
    t.RunFor(1);
    for (const auto& p : ps.particles()) {
        EXPECT_NEAR(p.position.x, 0, 1e-3f);
        EXPECT_NEAR(p.velocity.y, 100 - 100 * p.age, 0.5f);
    }
}

TEST(RenderParticles, MaxParticlesCapsEveryEmissionAndStopClears) {
    TestApp t;
    auto& ps = Burst(t, 50, 10);
    // Below the burst of 50. With a lifetime of 10 s none die during the test, so the repeats and
    // the steady 100 a second find no room.
    ps.main.maxParticles = 40;
    ps.main.loop = true;
    ps.main.duration = 0.5f;
    ps.emission.rateOverTime = 100;
    t.Frames(1);
    EXPECT_EQ(ps.particleCount(), 40);
    t.RunFor(2);
    EXPECT_EQ(ps.particleCount(), 40);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive()) << "stopped, its particles live on";
    ps.Stop(true);
    EXPECT_FALSE(ps.IsAlive());
}

TEST(RenderParticles, LoopingSystemRepeatsItsBursts) {
    TestApp t;
    auto& ps = Burst(t, 5, 10);
    // Each 0.5 s cycle brings 5 at its start and 3 at 0.25 s. They all outlive the run, so they
    // add up to 21; the next burst, at 1.25 s, is not reached.
    ps.main.loop = true;
    ps.main.duration = 0.5f;
    ps.emission.bursts.push_back({0.25f, 3});
    t.Frames(1);
    t.RunFor(1.2);
    EXPECT_EQ(ps.particleCount(), 5 + 3 + 5 + 3 + 5) << "bursts at 0, 0.25, 0.5, 0.75, 1.0";
}

TEST(RenderParticles, ColourOverLifetimeAppliesOnlyWhileEnabled) {
    TestApp t;
    auto& ps = Burst(t, 1, 1);
    ps.main.startColor = {1, 0.5f, 0, 1};
    ps.colorOverLifetime.color = engine::Gradient({{{1, 1, 1, 1}, 0}, {{1, 1, 1, 1}, 1}}, {{1, 0}, {0, 1}});
    t.Root("Camera").AddComponent<engine::Camera>();
    t.Frames(1);
    t.RunFor(0.5);
    const auto alphaDrawn = [&] { return t.app().renderer().batch().vertices().front().a; };
    EXPECT_EQ(alphaDrawn(), 255) << "switched off, the start colour is drawn";
    ps.colorOverLifetime.enabled = true;
    t.Frames(1);
    // The lifetime is 1 s, so age is also the fraction of life passed, and the gradient's alpha is
    // 1 - age.
    EXPECT_NEAR(alphaDrawn(), 255 * (1 - ps.particles()[0].age), 2);
    // 0.5 * 255 = 127.5 is rounded up to 128, and the gradient's white leaves it unchanged.
    EXPECT_EQ(t.app().renderer().batch().vertices().front().g, 128) << "the start colour keeps its hue";
}
