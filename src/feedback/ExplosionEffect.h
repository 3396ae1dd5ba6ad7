#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Clock;
class ParticleSystem;
} // namespace engine

// Gives an effect a lifetime, a countdown after which its node destroys itself, and one start colour
// for all of its particle systems from an authored palette.
class ExplosionEffect : public engine::Component {
public:
    // Length of the countdown that SelfDestroy(false) and AnimationComplete start.
    static constexpr float DESTROY_DELAY = 3.0f;

    explicit ExplosionEffect(const engine::Clock& clock) : _clock(clock) {}

    // Authored: above 0 the countdown is running (from creation when authored so).
    float selfDestroyTimer = 0;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    std::vector<engine::Color> colors;

    void SetColour(int32_t index);
    void SelfDestroy(bool inmediately);
    void AnimationComplete() { SelfDestroy(false); }

protected:
    void Update() override;

private:
    const engine::Clock& _clock;
};
