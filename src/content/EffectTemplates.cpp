/*
 * Builds the particle effects and registers one builder function per template name. Each builder
 * fills an empty root node with particle systems made by shared helpers, which start every system
 * with a burst at time zero, then override what differs. An ExplosionEffect on the root carries
 * the self-destroy timer, which has to outlast the longest-lived particle or the effect would be
 * cut off.
 */
#include "content/EffectTemplates.h"

#include "content/GameArt.h"
#include "feedback/ConfettiParticlesColorCustomizer.h"
#include "feedback/ExplosionEffect.h"
#include "platform/Application.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteLibrary.h"

namespace {

using engine::BlendMode;
using engine::Color;
using engine::ParticleSystem;

// Effects are drawn above the pieces and the selection line.
constexpr int kEffectOrder = 40;

// Sets only the defaults the effects share; lifetime, speed and size are left to the caller.
// Duration and sorting order are written here, so a builder that needs other values must assign
// them after this call.
ParticleSystem& Burst(engine::Node& node, int count, const char* sprite, BlendMode blend) {
    auto& ps = node.AddComponent<ParticleSystem>();
    ps.main.duration = 0.5f;
    ps.emission.bursts = {{0, count}};
    ps.renderer.sprite = node.app().sprites().Find(sprite);
    ps.renderer.blend = blend;
    ps.sortingOrder = kEffectOrder;
    return ps;
}

// Puts the system on its own child node, since one effect layers several. Callers pass a different
// fixed seed for each, so sibling systems do not repeat one another's random spread.
ParticleSystem& Child(engine::Node& root, const char* name, int count, const char* sprite, BlendMode blend,
                      uint64_t seed) {
    ParticleSystem& ps = Burst(root.CreateChild(name), count, sprite, blend);
    ps.randomSeed = seed;
    return ps;
}

// Shared by the pop's confetti and the boom's debris, which differ in speed range. Pieces live at
// most 1.1 seconds, within both effects' timers of 1.6 and 2.2.
void Confetti(ParticleSystem& ps, float speedMin, float speedMax) {
    ps.main.startLifetime = {0.7f, 1.1f};
    ps.main.startSpeed = {speedMin, speedMax};
    ps.main.startSize = {11, 17};
    ps.main.startRotation = {0, 360};
    ps.main.angularVelocity = {-540, 540};
    ps.main.gravity = {0, -900};
    ps.main.drag = 1.5f;
    ps.sizeOverLifetime = {true, 1, 0.6f};
}

void BuildPopConfetti(engine::Node& root) {
    root.AddComponent<ExplosionEffect>(root.app().clock()).selfDestroyTimer = EffectTemplates::kPopLifetime;
    auto& customizer = root.AddComponent<ConfettiParticlesColorCustomizer>();

    ParticleSystem& glow = Child(root, "Glow", 1, GameArt::kGlow, BlendMode::Additive, 11);
    glow.main.startLifetime = 0.35f;
    // With no speed the single particle stays at the centre and only swells, from 120 × 0.6 = 72
    // to 120 × 1.5 = 180.
    glow.main.startSpeed = 0;
    glow.main.startSize = 120;
    glow.sizeOverLifetime = {true, 0.6f, 1.5f};

    ParticleSystem& clouds = Child(root, "Clouds", 7, GameArt::kGlow, BlendMode::Alpha, 12);
    clouds.main.startLifetime = {0.45f, 0.75f};
    clouds.main.startSpeed = {30, 90};
    clouds.main.startSize = {28, 46};
    clouds.main.drag = 2;
    clouds.sizeOverLifetime = {true, 0.8f, 1.8f};

    ParticleSystem& confetti = Child(root, "Confetti", 16, GameArt::kConfetti, BlendMode::Alpha, 13);
    Confetti(confetti, 160, 360);
    // One step above the glow and clouds, so they cannot wash over the cards.
    confetti.sortingOrder = kEffectOrder + 1;

    customizer.confetti = &confetti;
    customizer.glow = &glow;
    customizer.clouds = &clouds;
}

void BuildFinalBoom(engine::Node& root) {
    auto& effect = root.AddComponent<ExplosionEffect>(root.app().clock());
    effect.selfDestroyTimer = EffectTemplates::kBoomLifetime;
    effect.colors = {
        {1.0f, 0.84f, 0.30f, 1}, {1.0f, 0.55f, 0.20f, 1}, {1.0f, 0.45f, 0.70f, 1}, Color::White()};

    ParticleSystem& flash = Child(root, "Flash", 1, GameArt::kGlow, BlendMode::Additive, 21);
    flash.main.startLifetime = 0.4f;
    flash.main.startSpeed = 0;
    flash.main.startSize = 280;
    flash.main.startColor = {1.0f, 0.9f, 0.6f, 1};
    flash.sizeOverLifetime = {true, 0.5f, 1.6f};
    // The colour keys stay white while alpha runs from 1 to 0, so the flash fades without changing
    // its tint.
    flash.colorOverLifetime.enabled = true;
    flash.colorOverLifetime.color =
        engine::Gradient({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {0, 1}});

    ParticleSystem& wave = Child(root, "Shockwave", 1, GameArt::kBlastArea, BlendMode::Additive, 22);
    wave.main.startLifetime = 0.45f;
    wave.main.startSpeed = 0;
    wave.main.startSize = 120;
    // Grows from 120 × 0.4 = 48 to 120 × 3 = 360 while fading, which makes a still picture read as
    // an expanding wave.
    wave.sizeOverLifetime = {true, 0.4f, 3.0f};
    wave.colorOverLifetime.enabled = true;
    wave.colorOverLifetime.color =
        engine::Gradient({{Color::White(), 0}, {Color::White(), 1}}, {{0.9f, 0}, {0, 1}});

    ParticleSystem& sparks = Child(root, "Sparks", 44, GameArt::kSpark, BlendMode::Additive, 23);
    sparks.main.startLifetime = {0.4f, 0.8f};
    sparks.main.startSpeed = {300, 800};
    sparks.main.startSize = {14, 22};
    sparks.main.startColor = {1.0f, 0.84f, 0.30f, 1};
    sparks.main.gravity = {0, -300};
    sparks.main.drag = 2.5f;
    sparks.renderer.alignToVelocity = true;
    sparks.renderer.velocityStretch = 0.6f;
    sparks.sizeOverLifetime = {true, 1, 0.2f};

    ParticleSystem& debris = Child(root, "Debris", 30, GameArt::kConfetti, BlendMode::Alpha, 24);
    Confetti(debris, 250, 620);
    debris.main.startColor = {1.0f, 0.95f, 0.85f, 1};

    effect.particles = {&sparks, &flash, &debris};
}

void BuildConfettiShower(engine::Node& root) {
    // The shower's own system is on the root, so it is the first one the board finds to colour.
    ParticleSystem& shower = Burst(root, 24, GameArt::kConfetti, BlendMode::Alpha);
    shower.randomSeed = 31;
    // Replaces the helper's half second: 24 pieces burst at once, then 40 a second for 2.5 seconds
    // add about 100 more.
    shower.main.duration = 2.5f;
    shower.emission.rateOverTime = 40;
    shower.shape = {-90, 40, 260};
    shower.main.startLifetime = {3.0f, 4.2f};
    shower.main.startSpeed = {80, 260};
    shower.main.startSize = {14, 22};
    shower.main.startRotation = {0, 360};
    shower.main.angularVelocity = {-400, 400};
    shower.main.gravity = {0, -260};
    shower.main.drag = 0.3f;
    // Pieces already in the air keep their own path if the node moves.
    shower.main.simulationSpace = ParticleSystem::SimulationSpace::World;
    shower.sortingOrder = kEffectOrder + 20;
    // The last pieces appear at about 2.5 seconds and live up to 4.2, ending near 6.7, just inside
    // the 7-second timer. Lengthening either value means raising the timer too.
    root.AddComponent<ExplosionEffect>(root.app().clock()).selfDestroyTimer =
        EffectTemplates::kShowerLifetime;
}

} // namespace

void EffectTemplates::Register(engine::Application& app) {
    app.templates().Register({kPopConfetti, BuildPopConfetti});
    app.templates().Register({kFinalBoom, BuildFinalBoom});
    app.templates().Register({kConfettiShower, BuildConfettiShower});
}
