/*
 * Keeps a list of particles that Update advances by frame time and Draw turns into one quad each.
 * Simulate moves and retires the living first, then walks the cycle clock and emits what fell due,
 * through EmitDue, Emit and EmitOne. Play and Stop switch only the emitting, so particles already
 * alive carry on until their lifetime ends unless they are cleared. Positions stay in node space
 * or world space according to the simulation space, and Draw must read them the same way.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Turns counter-clockwise in the x-y plane and leaves z alone: (1, 0) by 90 degrees gives (0, 1).
Vec3 Turn(Vec3 v, float degrees) {
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

} // namespace

void ParticleSystem::Start() {
    // Stop also sets `_started`, so a system stopped before its first frame does not start by
    // itself.
    if (main.playOnAwake && !_started) Play();
}

void ParticleSystem::Update() {
    Simulate(node().app().clock().deltaTime());
}

void ParticleSystem::Play() {
    _started = true;
    // Playing again midway changes nothing; only a stopped or finished system rewinds its clock
    // and reseeds. Particles left from the earlier run stay.
    if (_playing) return;
    _playing = true;
    _time = 0;
    _rateDebt = 0;
    _random.Seed(randomSeed);
    // Bursts at time zero go off here because EmitDue leaves out the lower end of its interval.
    for (const Burst& b : emission.bursts)
        if (emission.enabled && b.time <= 0) Emit(b.count);
}

void ParticleSystem::Stop(bool clear) {
    _started = true;
    _playing = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Particles beyond the cap are dropped, not owed for later.
    for (int i = 0; i < count && particleCount() < main.maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Particle p;
    // The draws come from one seeded sequence, so reordering them changes how an effect looks for
    // the same seed.
    const float angle = shape.direction + _random.Range(-shape.spread * 0.5f, shape.spread * 0.5f);
    const float speed = _random.Range(main.startSpeed.min, main.startSpeed.max);
    // The square root spreads particles evenly over the disc: a draw of 0.25 lands at half the
    // radius, which encloses a quarter of the area.
    const float r = shape.radius * std::sqrt(_random.Value());
    const float at = _random.Range(0.0f, 2 * kPi);
    Vec3 position{r * std::cos(at), r * std::sin(at), 0};
    Vec3 velocity{std::cos(angle * kDegToRad) * speed, std::sin(angle * kDegToRad) * speed, 0};
    // World particles are placed once at birth, so moving the node later leaves them behind. The
    // velocity is turned but not scaled.
    if (main.simulationSpace == SimulationSpace::World) {
        position = node().TransformPoint(position);
        velocity = Turn(velocity, node().rotation());
    }
    p.position = position;
    p.velocity = velocity;
    // The floor keeps the lifetime above zero, as ColorAt and SizeAt divide by it.
    p.lifetime = std::max(_random.Range(main.startLifetime.min, main.startLifetime.max), 1e-3f);
    p.size = _random.Range(main.startSize.min, main.startSize.max);
    p.rotation = _random.Range(main.startRotation.min, main.startRotation.max);
    p.angularVelocity = _random.Range(main.angularVelocity.min, main.angularVelocity.max);
    p.color = main.startColor;
    _particles.push_back(p);
}

// Bursts timed in (from, to] of the current cycle, and the steady rate.
void ParticleSystem::EmitDue(float from, float to) {
    if (!emission.enabled) return;
    for (const Burst& b : emission.bursts)
        if (b.time > from && b.time <= to) Emit(b.count);
    // Fractions carry over between steps: at 10 a second, a step of 0.25 owes 2.5, emits 2 and
    // keeps 0.5, so the next emits 3.
    _rateDebt += emission.rateOverTime * (to - from);
    const int whole = static_cast<int>(_rateDebt);
    if (whole > 0) {
        Emit(whole);
        _rateDebt -= static_cast<float>(whole);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    for (Particle& p : _particles) {
        p.age += seconds;
        p.velocity.x += main.gravity.x * seconds;
        p.velocity.y += main.gravity.y * seconds;
        // The floor at zero stops a long step from reversing the motion: drag 3 over 0.5 seconds
        // would otherwise give a factor of -0.5.
        if (main.drag > 0) p.velocity = p.velocity * std::max(0.0f, 1 - main.drag * seconds);
        p.position += p.velocity * seconds;
        p.rotation += p.angularVelocity * seconds;
    }
    // Retiring before emitting frees room under maxParticles, and new particles begin this step at
    // age zero.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing) return;
    float from = _time;
    float to = _time + seconds;
    // A step may cross one or more cycle ends. With duration 1, time 0.9 and a step of 0.3, it
    // emits for (0.9, 1], wraps, then emits for (0, 0.2]. A duration of zero never wraps.
    while (to >= main.duration && main.duration > 0) {
        EmitDue(from, main.duration);
        if (!main.loop) {
            _playing = false;
            _time = main.duration;
            return;
        }
        to -= main.duration;
        from = 0;
        for (const Burst& b : emission.bursts)
            if (b.time <= 0) Emit(b.count);
    }
    EmitDue(from, to);
    _time = to;
}

Color ParticleSystem::ColorAt(const Particle& p) const {
    Color c = p.color;
    if (colorOverLifetime.enabled) {
        const Color g = colorOverLifetime.color.Evaluate(p.age / p.lifetime);
        c = {c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a};
    }
    return c;
}

float ParticleSystem::SizeAt(const Particle& p) const {
    if (!sizeOverLifetime.enabled) return p.size;
    return p.size * Lerp(sizeOverLifetime.start, sizeOverLifetime.end, p.age / p.lifetime);
}

void ParticleSystem::Draw(Renderer& out, const Camera& camera) {
    if (_particles.empty()) return;
    const bool local = main.simulationSpace == SimulationSpace::Local;
    // World particles ignore the node's present scale and rotation; local ones take their size
    // from the x scale alone.
    const float nodeScale = local ? std::abs(node().lossyScale().x) : 1.0f;
    const float nodeTurn = local ? node().rotation() : 0.0f;
    const float ppu = camera.pixelsPerUnit();
    const Material& m = material();
    const Color tint = m.color();
    QuadShade shade;
    shade.contrast = m.GetFloat(Material::kContrastId);
    shade.brightness = m.GetFloat(Material::kBrightnessId);
    shade.blend = renderer.blend;
    shade.kind = PictureKind(renderer.sprite);
    const int layer = renderer.sprite ? renderer.sprite->layer : -1;
    const Rect uv = renderer.sprite ? renderer.sprite->uv : Rect{0, 0, 1, 1};
    for (const Particle& p : _particles) {
        const Vec3 world = local ? node().TransformPoint(p.position) : p.position;
        const Vec3 s = camera.WorldToScreenPoint(world);
        float half = SizeAt(p) * nodeScale * ppu * 0.5f;
        // Skips particles no more than a tenth of a pixel across.
        if (half <= 0.05f) continue;
        float along = half;
        float turn = p.rotation + nodeTurn;
        if (renderer.alignToVelocity) {
            const Vec3 v = local ? Turn(p.velocity, nodeTurn) : p.velocity;
            turn = std::atan2(v.y, v.x) / kDegToRad;
            // A stretch of 1 at speed 100 doubles the length; the width is unchanged.
            along = half * (1 + renderer.velocityStretch * v.Magnitude() / 100);
        }
        const float c = std::cos(turn * kDegToRad), sn = std::sin(turn * kDegToRad);
        // Half-axes of the quad, at right angles: `ax` runs along the particle and `ay` across it.
        const Vec2 ax{c * along, sn * along}, ay{-sn * half, c * half};
        const Vec2 center{s.x, s.y};
        const Vec2 corners[4] = {center - ax - ay, center + ax - ay, center + ax + ay, center - ax + ay};
        const Color k = ColorAt(p);
        shade.color = {k.r * tint.r, k.g * tint.g, k.b * tint.b, k.a * tint.a};
        out.batch().AddQuad(corners, layer, uv, shade);
    }
}

} // namespace engine
