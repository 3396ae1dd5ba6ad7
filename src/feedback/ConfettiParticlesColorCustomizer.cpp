#include "feedback/ConfettiParticlesColorCustomizer.h"

#include "platform/render/Gradient.h"
#include "platform/render/ParticleSystem.h"

void ConfettiParticlesColorCustomizer::SetColor(engine::Color c) {
    // The renderer's own material copy, so other clones of the template keep their colours.
    if (confetti) confetti->material().SetColor(c);
    SetGradientColors(glow.get(), c, c, 1.0f, 0.0f);
    SetGradientColors(clouds.get(), c, c, 1.0f, 0.0f);
}

void ConfettiParticlesColorCustomizer::SetGradientColors(engine::ParticleSystem* ps, engine::Color start,
                                                         engine::Color end, float startAlpha,
                                                         float endAlpha) {
    if (!ps) return;
    ps->colorOverLifetime.enabled = true;
    // Transparency comes from the alpha keys alone.
    start.a = 1;
    end.a = 1;
    ps->colorOverLifetime.color =
        engine::Gradient({{start, 0.0f}, {end, 1.0f}}, {{startAlpha, 0.0f}, {endAlpha, 1.0f}});
}
