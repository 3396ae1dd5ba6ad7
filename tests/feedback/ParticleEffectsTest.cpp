/*
 * Checks how long explosion effects live and how particle effects take on colours. The first group
 * puts one effect in a scene, runs the clock and looks through a Ref whether the node is still
 * there, with bounds just before and just after the expected end. The second group builds pop
 * effects from a template and reads the colours back from the material and the gradients,
 * including that one copy's colour does not reach another.
 */
#include "feedback/ConfettiParticlesColorCustomizer.h"
#include "feedback/ExplosionEffect.h"
#include "platform/Template.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::ParticleSystem;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGold{1, 0.8f, 0.2f, 1};

class EffectLifetime : public ::testing::Test {
protected:
    ExplosionEffect& Effect(float authoredTimer = 0) {
        auto& effect = t.Root("Boom").AddComponent<ExplosionEffect>(t.app().clock());
        // Set before any frame runs, so a non-zero countdown starts at its full length; zero
        // stands for no countdown.
        effect.selfDestroyTimer = authoredTimer;
        return effect;
    }
    TestApp t;
};

TEST_F(EffectLifetime, ASecondRequestDoesNotPutOffARunningCountdown) {
    auto& effect = Effect();
    engine::Ref<engine::Node> node(effect.node());
    effect.SelfDestroy(false);
    t.RunFor(1);
    effect.SelfDestroy(false);
    // 2.95 s after the first request, and 3.05 s after the next step. Had the second request
    // restarted the three seconds, the end would come at 4 s.
    t.RunFor(1.95);
    EXPECT_TRUE(node) << "gone before three seconds";
    t.RunFor(0.1);
    EXPECT_FALSE(node) << "still there after three seconds";
}

TEST_F(EffectLifetime, AnAuthoredCountdownRunsFromCreationAndIsNotRestarted) {
    auto& effect = Effect(1.5f);
    engine::Ref<engine::Node> node(effect.node());
    t.RunFor(0.5);
    effect.AnimationComplete();
    // 1.5 s less the 0.5 s already run; the tolerance is a little over one frame of 1/60 s.
    EXPECT_NEAR(effect.selfDestroyTimer, 1.0f, 0.02f);
    t.RunFor(0.95);
    EXPECT_TRUE(node);
    t.RunFor(0.1);
    EXPECT_FALSE(node);
}

TEST_F(EffectLifetime, AnIdleEffectStaysUntilToldAndThenGoesAtOnceOnRequest) {
    auto& effect = Effect();
    engine::Ref<engine::Node> node(effect.node());
    auto& child = effect.node().CreateChild("Sparks").AddComponent<ParticleSystem>();
    engine::Ref<ParticleSystem> sparks(child);
    t.RunFor(5);
    EXPECT_TRUE(node);
    effect.SelfDestroy(true);
    // No frame runs between the request and this check, so the node must go within the call.
    EXPECT_FALSE(node);
    EXPECT_FALSE(sparks) << "its particles go with it";
}

TEST_F(EffectLifetime, SetColourTintsEveryListedSystemOnlyForAPaletteIndex) {
    auto& effect = Effect();
    std::vector<ParticleSystem*> systems;
    for (const char* name : {"Core", "Ring", "Smoke"}) {
        systems.push_back(&effect.node().CreateChild(name).AddComponent<ParticleSystem>());
        effect.particles.emplace_back(systems.back());
    }
    effect.colors = {kRed, kBlue, kGold};
    // Three colours make 0 to 2 valid; 3 is the first index past them. Every system must still
    // have its white start colour.
    for (const int outside : {3, -1, 100}) {
        effect.SetColour(outside);
        for (auto* s : systems) EXPECT_EQ(s->main.startColor, Color::White()) << outside;
    }
    effect.SetColour(2);
    for (auto* s : systems) EXPECT_EQ(s->main.startColor, kGold);
}

class ConfettiColour : public ::testing::Test {
protected:
    // A pop effect: confetti, and optionally a glow and clouds.
    engine::Template PopTemplate(bool withGlowAndClouds) {
        // The flag is captured by value because the builder may run after this function has
        // returned.
        return {"PopEffect", [withGlowAndClouds](engine::Node& root) {
                    auto& customizer = root.AddComponent<ConfettiParticlesColorCustomizer>();
                    customizer.confetti = &root.CreateChild("Confetti").AddComponent<ParticleSystem>();
                    if (!withGlowAndClouds) return;
                    customizer.glow = &root.CreateChild("Glow").AddComponent<ParticleSystem>();
                    customizer.clouds = &root.CreateChild("Clouds").AddComponent<ParticleSystem>();
                }};
    }
    ConfettiParticlesColorCustomizer& Clone(const engine::Template& tmpl) {
        return *t.app()
                    .sceneGraph()
                    .Instantiate(tmpl, nullptr)
                    .GetComponent<ConfettiParticlesColorCustomizer>();
    }
    TestApp t;
};

TEST_F(ConfettiColour, GlowAndCloudsKeepTheColourAndFadeOutOverTheirLife) {
    auto& pop = Clone(PopTemplate(true));
    // The alpha of 0.3 tells the two uses apart: the confetti material keeps it, while glow and
    // clouds start at full alpha and fall to 0.5 at half their life.
    pop.SetColor({0.2f, 0.6f, 0.4f, 0.3f});
    EXPECT_EQ(pop.confetti->material().color(), (Color{0.2f, 0.6f, 0.4f, 0.3f}));
    EXPECT_FALSE(pop.confetti->colorOverLifetime.enabled);
    for (auto* part : {pop.glow.get(), pop.clouds.get()}) {
        ASSERT_TRUE(part->colorOverLifetime.enabled);
        const engine::Gradient& g = part->colorOverLifetime.color;
        for (const float life : {0.0f, 0.5f, 1.0f}) {
            const Color c = g.Evaluate(life);
            EXPECT_NEAR(c.r, 0.2f, 1e-5f);
            EXPECT_NEAR(c.g, 0.6f, 1e-5f);
            EXPECT_NEAR(c.b, 0.4f, 1e-5f);
            EXPECT_NEAR(c.a, 1 - life, 1e-5f) << "transparency from the alpha keys alone";
        }
    }
}

TEST_F(ConfettiColour, AnEffectWithoutGlowOrCloudsOnlyRecoloursItsConfetti) {
    auto& pop = Clone(PopTemplate(false));
    pop.SetColor(kRed);
    EXPECT_EQ(pop.confetti->material().color(), kRed);
    EXPECT_TRUE(t.log().lines().empty());
}

TEST_F(ConfettiColour, TwoClonesOfOneTemplateKeepTheirOwnColours) {
    const engine::Template tmpl = PopTemplate(true);
    auto& first = Clone(tmpl);
    auto& second = Clone(tmpl);
    first.SetColor(kRed);
    second.SetColor(kBlue);
    // Read after both colours are set: a material shared by the clones would show blue here.
    EXPECT_EQ(first.confetti->material().color(), kRed);
    EXPECT_EQ(second.confetti->material().color(), kBlue);
    EXPECT_NEAR(first.glow->colorOverLifetime.color.Evaluate(0).r, 1, 1e-5f);
    EXPECT_NEAR(second.glow->colorOverLifetime.color.Evaluate(0).b, 1, 1e-5f);
}

} // namespace
