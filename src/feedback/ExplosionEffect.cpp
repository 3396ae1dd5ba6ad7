/*
 * Uses one float as both switch and clock: zero or less means no countdown, and the frame that
 * brings it down from above zero destroys the node.
 */
#include "feedback/ExplosionEffect.h"

#include "platform/Clock.h"
#include "platform/render/ParticleSystem.h"

void ExplosionEffect::Update() {
    if (selfDestroyTimer <= 0) return;
    selfDestroyTimer -= _clock.deltaTime();
    if (selfDestroyTimer <= 0) SelfDestroy(true);
}

void ExplosionEffect::SelfDestroy(bool inmediately) {
    if (inmediately) {
        node().Destroy();
        return;
    }
    // A countdown already running keeps its time.
    if (selfDestroyTimer <= 0) selfDestroyTimer = DESTROY_DELAY;
}

void ExplosionEffect::SetColour(int32_t index) {
    // The negative test comes first because a negative index cast to size_t would turn into a huge
    // number. An index outside the palette leaves the colours unchanged.
    if (index < 0 || static_cast<size_t>(index) >= colors.size()) return;
    for (const auto& system : particles)
        if (system) system->main.startColor = colors[static_cast<size_t>(index)];
}
