#pragma once

#include "platform/Math.h"
#include "platform/RandomGenerator.h"
#include "platform/render/BlendMode.h"
#include "platform/render/Drawable.h"
#include "platform/render/Gradient.h"

#include <cstdint>
#include <vector>

namespace engine {

struct Sprite;

// A value drawn uniformly between two bounds each time it is used; equal bounds give a constant.
struct FloatRange {
    float min = 0;
    float max = 0;

    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

// Emits and moves particles and draws them as sprites. The simulation draws from the system's own
// random generator, reseeded on Play, so an effect plays the same way every time.
class ParticleSystem : public Drawable {
public:
    enum class SimulationSpace { Local, World };

    struct MainModule {
        // Seconds of one cycle; bursts are timed within it.
        float duration = 1;
        bool loop = false;
        bool playOnAwake = true;
        Color startColor = Color::White();
        FloatRange startLifetime{1};
        // World units a second.
        FloatRange startSpeed{100};
        // World units.
        FloatRange startSize{20};
        // Degrees, and degrees a second.
        FloatRange startRotation{0};
        FloatRange angularVelocity{0};
        // World units a second squared.
        Vec2 gravity{};
        // Fraction of the speed lost each second.
        float drag = 0;
        int maxParticles = 1000;
        SimulationSpace simulationSpace = SimulationSpace::Local;
    };
    struct Burst {
        float time = 0;
        int count = 10;
    };
    struct EmissionModule {
        bool enabled = true;
        // Particles a second, on top of the bursts.
        float rateOverTime = 0;
        std::vector<Burst> bursts;
    };
    // Where particles start and where they head.
    struct ShapeModule {
        // Degrees from +x of the middle direction (90 is up).
        float direction = 90;
        // Degrees around it; 360 sends particles every way.
        float spread = 360;
        // Particles start anywhere within this radius of the centre (world units).
        float radius = 0;
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        // Factors on the start size at birth and at death, linear between.
        float start = 1;
        float end = 0;
    };
    // How the particles look; the material (Drawable::material) is the renderer's, with a colour.
    struct RendererModule {
        const Sprite* sprite = nullptr;
        BlendMode blend = BlendMode::Alpha;
        // Particles turn to face their direction of travel, stretched by the speed.
        bool alignToVelocity = false;
        float velocityStretch = 0;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RendererModule renderer;
    uint64_t randomSeed = 0x5eed;

    void Play();
    // Stops emitting; with `clear` the live particles go too.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    // Emits `count` particles now.
    void Emit(int count);
    // Advances the system by `seconds` (the frame hook does this with the frame's game time).
    void Simulate(float seconds);

    bool isPlaying() const { return _playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    float time() const { return _time; }

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float angularVelocity = 0;
        Color color;
    };
    const std::vector<Particle>& particles() const { return _particles; }

    void Draw(Renderer& renderer, const Camera& camera) override;

protected:
    void Start() override;
    void Update() override;

private:
    void EmitOne();
    void EmitDue(float from, float to);
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    RandomGenerator _random{randomSeed};
    std::vector<Particle> _particles;
    float _time = 0;
    float _rateDebt = 0;
    bool _playing = false;
    bool _started = false;
};

} // namespace engine
