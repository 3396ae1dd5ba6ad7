#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace engine {
class ParticleSystem;
} // namespace engine

// Tints a pop effect in the colour of the popped piece: the confetti takes the colour, the glow and
// the clouds keep it while they fade out over each particle's life.
class ConfettiParticlesColorCustomizer : public engine::Component {
public:
    // Authored
    engine::Ref<engine::ParticleSystem> confetti;
    // Authored, may be empty
    engine::Ref<engine::ParticleSystem> glow;
    engine::Ref<engine::ParticleSystem> clouds;

    void SetColor(engine::Color c);

private:
    static void SetGradientColors(engine::ParticleSystem* ps, engine::Color start, engine::Color end,
                                  float startAlpha, float endAlpha);
};
