#include "content/SceneryArt.h"

#include "platform/render/PixelPainter.h"
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

using engine::Color;
using engine::PixelImage;
using engine::PixelPainter;
using engine::Rect;
using engine::Shape;
using engine::Vec2;

namespace {

constexpr float kSize = SceneryArt::kPixels;

using Skyline = std::function<float(float)>;

// The land below a skyline. The distance is the height above the line, which keeps the gentle slopes
// of a landscape about as soft as the painter is asked.
Shape Land(Skyline height, float top) {
    return Shape([height = std::move(height)](Vec2 p) { return p.y - height(p.x); },
                 Rect{-2, -2, kSize + 4, top + 4});
}

struct Swell {
    float amplitude;
    float wavelength;
    float phase;
};

// Rolling ground: a sum of slow waves about `base`.
Skyline Rolling(float base, std::initializer_list<Swell> swells) {
    std::vector<Swell> waves(swells);
    return [base, waves](float x) {
        float y = base;
        for (const Swell& w : waves) y += w.amplitude * std::sin(x / w.wavelength * 6.2831853f + w.phase);
        return y;
    };
}

// Peaks rising from rolling ground: each a triangle of `height` over `halfWidth` either side. A
// `share` below 1 gives a line that far up each peak (where its snow begins).
struct Peak {
    float x;
    float halfWidth;
    float height;
};
Skyline Peaks(Skyline ground, std::vector<Peak> peaks, float share = 1) {
    return [ground = std::move(ground), peaks = std::move(peaks), share](float x) {
        float top = 0;
        for (const Peak& p : peaks) top = std::max(top, p.height * (1 - std::abs(x - p.x) / p.halfWidth));
        return ground(x) + share * top;
    };
}

// Flat-topped mesas standing on the ground: each side `slope` pixels wide, each top level at the
// mesa's `height` (from the bottom of the picture).
Skyline Mesas(Skyline ground, std::vector<Peak> mesas, float slope) {
    return [ground = std::move(ground), mesas = std::move(mesas), slope](float x) {
        const float floor = ground(x);
        float y = floor;
        for (const Peak& m : mesas) {
            const float rise = std::clamp((m.halfWidth - std::abs(x - m.x)) / slope, 0.0f, 1.0f);
            y = std::max(y, floor + (m.height - floor) * rise);
        }
        return y;
    };
}

// A row of pines, one every `spacing` pixels, their places and heights varied from `seed`.
Skyline Pines(Skyline ground, float spacing, float height, float halfWidth, uint32_t seed) {
    std::vector<Peak> trees;
    uint32_t s = seed;
    for (float x = -halfWidth; x < kSize + halfWidth; x += spacing) {
        s = s * 1664525u + 1013904223u;
        const float vary = static_cast<float>(s >> 8) / 16777216.0f;
        trees.push_back({x + (vary - 0.5f) * spacing * 0.5f, halfWidth, height * (0.7f + 0.5f * vary)});
    }
    return Peaks(std::move(ground), std::move(trees));
}

// A fixed sequence of numbers in 0..1, so a picture paints the same every time.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : _state(seed) {}
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<float>(_state >> 8) / 16777216.0f;
    }
    float Between(float a, float b) { return a + (b - a) * Next(); }

private:
    uint32_t _state;
};

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Sky(PixelPainter& p, Color top, Color horizon, float horizonY) {
    p.Fill(Shape::RoundedRect({-4, -4, kSize + 8, kSize + 8}, 0),
           PixelPainter::LinearGradient({0, kSize}, {0, horizonY}, top, horizon));
}

// A layer of land, lighter at its top edge, darker below.
void Layer(PixelPainter& p, const Skyline& line, float top, Color upper, Color lower, float softness = 2) {
    p.Fill(Land(line, top), PixelPainter::LinearGradient({0, top}, {0, 0}, upper, lower), softness);
}

void Cloud(PixelPainter& p, Vec2 at, float size, float alpha) {
    for (const Vec2 puff : {Vec2{-1.1f, -0.15f}, Vec2{-0.4f, 0.25f}, Vec2{0.35f, 0.35f}, Vec2{1.0f, -0.05f},
                            Vec2{0.0f, -0.2f}}) {
        const Vec2 c{at.x + puff.x * size, at.y + puff.y * size};
        p.Fill(Shape::Circle(c, size * (0.62f + 0.12f * puff.y)), Color{1, 1, 1, alpha}, size * 0.35f);
    }
    // Shaded underneath, as clouds are.
    p.Fill(Shape::Ellipse({at.x, at.y - size * 0.45f}, {size * 1.5f, size * 0.25f}),
           Color{0.7f, 0.76f, 0.9f, 0.25f}, size * 0.4f);
}

// Light falling off towards the corners keeps the eye on the middle, where the board stands.
void Vignette(PixelImage& image, float strength) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            image.Blend(x, y, Color{0, 0, 0.05f, 1},
                        strength * std::clamp((dx * dx + dy * dy - 0.35f) * 0.6f, 0.0f, 1.0f));
        }
}

// Day over green hills: a high sun, clouds, three rows of hills and flowers in the grass.
PixelImage PaintMeadow() {
    PixelImage image(SceneryArt::kPixels, SceneryArt::kPixels);
    PixelPainter p(image);
    Sky(p, {0.3f, 0.58f, 0.9f, 1}, {0.8f, 0.92f, 0.98f, 1}, 220);
    p.Glow({380, 410}, 190, {1, 0.96f, 0.78f, 0.55f}, 1.6f);
    p.Fill(Shape::Circle({380, 410}, 30), Color{1, 0.98f, 0.86f, 1}, 3);
    Cloud(p, {110, 430}, 30, 0.9f);
    Cloud(p, {300, 470}, 22, 0.8f);
    Cloud(p, {455, 330}, 26, 0.85f);
    Cloud(p, {210, 320}, 18, 0.7f);
    const Skyline far = Rolling(236, {{14, 300, 0.5f}, {7, 120, 1.3f}});
    const Skyline mid = Rolling(172, {{24, 420, 2.0f}, {9, 150, 0.2f}});
    const Skyline near = Rolling(100, {{28, 560, 4.0f}, {8, 130, 1.0f}});
    Layer(p, far, 260, {0.62f, 0.82f, 0.72f, 1}, {0.56f, 0.76f, 0.62f, 1}, 3);
    Layer(p, mid, 210, {0.5f, 0.76f, 0.42f, 1}, {0.36f, 0.62f, 0.32f, 1});
    Layer(p, near, 140, {0.36f, 0.64f, 0.3f, 1}, {0.2f, 0.44f, 0.2f, 1});
    Scatter scatter(7);
    const Color petals[] = {{1, 1, 1, 0.9f}, {1, 0.9f, 0.35f, 0.9f}, {1, 0.62f, 0.75f, 0.9f}};
    for (int i = 0; i < 90; ++i) {
        const float x = scatter.Between(0, kSize);
        const float y = scatter.Between(4, near(x) - 10);
        const float r = 1.6f + 2.2f * (1 - y / 140);
        p.Fill(Shape::Circle({x, y}, r), petals[i % 3], 1.2f);
    }
    Vignette(image, 0.35f);
    return image;
}

// A tropical lagoon: a low sun over the sea, an island on the horizon, glints and a sandy shore.
PixelImage PaintLagoon() {
    PixelImage image(SceneryArt::kPixels, SceneryArt::kPixels);
    PixelPainter p(image);
    constexpr float horizon = 250;
    Sky(p, {0.22f, 0.58f, 0.9f, 1}, {0.86f, 0.95f, 1, 1}, horizon);
    p.Glow({150, 360}, 200, {1, 0.95f, 0.8f, 0.6f}, 1.5f);
    p.Fill(Shape::Circle({150, 360}, 26), Color{1, 0.99f, 0.9f, 1}, 3);
    Cloud(p, {360, 440}, 28, 0.85f);
    Cloud(p, {80, 470}, 20, 0.75f);
    Cloud(p, {460, 380}, 16, 0.7f);
    const Skyline island = [](float x) {
        const float a = (x - 380) / 55, b = (x - 300) / 32;
        return horizon - 6 + 48 * std::exp(-a * a) + 22 * std::exp(-b * b);
    };
    Layer(p, island, 310, {0.3f, 0.58f, 0.5f, 1}, {0.26f, 0.5f, 0.46f, 1}, 2.5f);
    p.Fill(
        Shape::RoundedRect({-4, -4, kSize + 8, horizon + 4}, 0),
        PixelPainter::LinearGradient({0, horizon}, {0, 0}, {0.3f, 0.78f, 0.86f, 1}, {0.05f, 0.42f, 0.6f, 1}),
        2);
    Scatter scatter(11);
    for (int i = 0; i < 70; ++i) {
        const float y = scatter.Between(70, horizon - 6);
        // Denser under the sun, where the light falls on the water.
        const float x = 150 + (scatter.Next() - 0.5f) * (120 + 520 * (1 - y / horizon));
        const float length = 4 + 14 * (1 - y / horizon);
        p.Fill(Shape::Ellipse({x, y}, {length, 1.2f}), Color{1, 1, 1, scatter.Between(0.25f, 0.6f)}, 1.5f);
    }
    const Skyline shore = Rolling(74, {{16, 520, 1.0f}, {6, 160, 2.5f}});
    const Shape sand = Land(shore, 110);
    p.Fill(sand.Grown(7), Color{1, 1, 1, 0.45f}, 5);
    p.Fill(sand,
           PixelPainter::LinearGradient({0, 100}, {0, 0}, {0.99f, 0.9f, 0.68f, 1}, {0.86f, 0.72f, 0.5f, 1}),
           2);
    Vignette(image, 0.3f);
    return image;
}

// Dusk in a pine forest: a warm glow low in the sky, rows of pines in the mist and fireflies.
PixelImage PaintForest() {
    PixelImage image(SceneryArt::kPixels, SceneryArt::kPixels);
    PixelPainter p(image);
    Sky(p, {0.14f, 0.25f, 0.34f, 1}, {0.96f, 0.78f, 0.5f, 1}, 200);
    p.Glow({256, 210}, 260, {1, 0.82f, 0.55f, 0.55f}, 1.4f);
    const Color mist{0.9f, 0.76f, 0.56f, 1};
    const Skyline far = Pines(Rolling(205, {{8, 300, 0.3f}}), 24, 56, 16, 3);
    const Skyline mid = Pines(Rolling(140, {{12, 380, 1.7f}}), 38, 96, 26, 5);
    const Skyline near = Pines(Rolling(58, {{16, 460, 3.1f}}), 66, 170, 42, 9);
    Layer(p, far, 300, Mix({0.42f, 0.5f, 0.44f, 1}, mist, 0.3f), {0.38f, 0.46f, 0.4f, 1});
    p.Fill(Shape::RoundedRect({-4, 120, kSize + 8, 110}, 0),
           PixelPainter::LinearGradient({0, 230}, {0, 120}, {mist.r, mist.g, mist.b, 0},
                                        {mist.r, mist.g, mist.b, 0.4f}),
           2);
    Layer(p, mid, 260, {0.22f, 0.33f, 0.28f, 1}, {0.17f, 0.27f, 0.23f, 1});
    p.Fill(Shape::RoundedRect({-4, 40, kSize + 8, 110}, 0),
           PixelPainter::LinearGradient({0, 150}, {0, 40}, {mist.r, mist.g, mist.b, 0},
                                        {mist.r, mist.g, mist.b, 0.3f}),
           2);
    Layer(p, near, 250, {0.1f, 0.18f, 0.15f, 1}, {0.06f, 0.12f, 0.1f, 1});
    Scatter scatter(13);
    for (int i = 0; i < 28; ++i) {
        const Vec2 at{scatter.Between(10, kSize - 10), scatter.Between(30, 300)};
        p.Glow(at, scatter.Between(6, 12), {1, 0.95f, 0.5f, 0.7f}, 1.5f);
        p.Fill(Shape::Circle(at, 1.4f), Color{1, 1, 0.8f, 1}, 1);
    }
    Vignette(image, 0.4f);
    return image;
}

// A desert canyon in the afternoon: a great sun, banded mesas and red dunes.
PixelImage PaintCanyon() {
    PixelImage image(SceneryArt::kPixels, SceneryArt::kPixels);
    PixelPainter p(image);
    Sky(p, {0.98f, 0.58f, 0.36f, 1}, {1, 0.88f, 0.62f, 1}, 230);
    p.Glow({330, 330}, 210, {1, 0.92f, 0.7f, 0.6f}, 1.5f);
    p.Fill(Shape::Circle({330, 330}, 52), Color{1, 0.96f, 0.76f, 1}, 3);
    const Skyline far =
        Mesas(Rolling(212, {{5, 260, 0.4f}}), {{90, 95, 262}, {250, 40, 250}, {440, 85, 270}}, 10);
    const Skyline mid = Mesas(Rolling(150, {{7, 320, 2.2f}}), {{30, 62, 268}, {330, 70, 244}}, 12);
    const Skyline near = Rolling(70, {{20, 480, 0.6f}, {7, 140, 2.0f}});
    Layer(p, far, 290, {0.94f, 0.67f, 0.5f, 1}, {0.9f, 0.6f, 0.45f, 1});
    Layer(p, mid, 280, {0.8f, 0.44f, 0.3f, 1}, {0.66f, 0.33f, 0.22f, 1});
    // Bands of rock along the near mesas' sides, and their shaded right-hand faces.
    const Shape cliffs = Land(mid, 280);
    for (float y = 168; y < 270; y += 20)
        p.Fill(cliffs.Intersected(Shape::RoundedRect({-4, y, kSize + 8, 5}, 0)),
               Color{0.45f, 0.2f, 0.12f, 0.2f}, 2);
    for (const float right : {92.0f, 400.0f})
        p.Fill(cliffs.Intersected(Shape::RoundedRect({right - 34, 160, 40, 140}, 0)),
               Color{0.35f, 0.14f, 0.1f, 0.25f}, 6);
    Layer(p, near, 100, {0.62f, 0.3f, 0.2f, 1}, {0.42f, 0.2f, 0.14f, 1});
    Vignette(image, 0.35f);
    return image;
}

// Snowy peaks under a pale sky: two ranges with snow along their ridges, an ice field and falling snow.
PixelImage PaintGlacier() {
    PixelImage image(SceneryArt::kPixels, SceneryArt::kPixels);
    PixelPainter p(image);
    Sky(p, {0.42f, 0.6f, 0.88f, 1}, {0.9f, 0.95f, 1, 1}, 220);
    p.Glow({120, 400}, 180, {1, 1, 1, 0.4f}, 1.5f);
    struct Range {
        Skyline ground;
        std::vector<Peak> peaks;
        Color upper, lower, shade;
    };
    const Range ranges[] = {
        {Rolling(215, {{5, 200, 0.2f}}),
         {{70, 90, 100}, {200, 110, 150}, {330, 90, 115}, {470, 120, 165}},
         {0.76f, 0.84f, 0.95f, 1},
         {0.68f, 0.77f, 0.91f, 1},
         {0.3f, 0.38f, 0.6f, 0.16f}},
        {Rolling(140, {{8, 300, 1.4f}}),
         {{10, 110, 120}, {150, 120, 170}, {300, 100, 110}, {420, 130, 150}},
         {0.5f, 0.6f, 0.8f, 1},
         {0.36f, 0.46f, 0.66f, 1},
         {0.16f, 0.22f, 0.42f, 0.24f}},
    };
    for (const Range& r : ranges) {
        const Skyline line = Peaks(r.ground, r.peaks);
        const Shape range = Land(line, 400);
        p.Fill(range, PixelPainter::LinearGradient({0, 400}, {0, 0}, r.upper, r.lower), 2);
        // Snow on the upper part of each peak, its lower edge uneven.
        const Skyline snowline = [below = Peaks(r.ground, r.peaks, 0.62f)](float x) {
            return below(x) + 5 * std::sin(x / 7.0f) + 3 * std::sin(x / 3.1f);
        };
        p.Fill(range.Without(Land(snowline, 400)), Color{0.97f, 0.98f, 1, 1}, 2);
        // The faces turned from the light, to the right of each peak.
        for (const Peak& peak : r.peaks) {
            const float foot = r.ground(peak.x);
            const Shape face = Shape::Polygon({{peak.x, foot + peak.height},
                                               {peak.x + peak.halfWidth, foot},
                                               {peak.x + peak.halfWidth * 0.2f, foot}});
            p.Fill(face.Intersected(range), r.shade, 3);
        }
    }
    const Skyline ice = Rolling(62, {{10, 500, 0.8f}, {4, 150, 2.2f}});
    Layer(p, ice, 90, {0.94f, 0.97f, 1, 1}, {0.74f, 0.84f, 0.95f, 1});
    Scatter scatter(17);
    for (int i = 0; i < 110; ++i) {
        const Vec2 at{scatter.Between(0, kSize), scatter.Between(0, kSize)};
        p.Fill(Shape::Circle(at, scatter.Between(1, 2.6f)), Color{1, 1, 1, scatter.Between(0.5f, 0.9f)},
               1.5f);
    }
    Vignette(image, 0.3f);
    return image;
}

// A clear night: stars and glowing clouds of colour, a bright moon and dark hills below.
PixelImage PaintStarlight() {
    PixelImage image(SceneryArt::kPixels, SceneryArt::kPixels);
    PixelPainter p(image);
    Sky(p, {0.04f, 0.04f, 0.15f, 1}, {0.24f, 0.15f, 0.4f, 1}, 120);
    p.Glow({140, 370}, 230, {0.55f, 0.3f, 0.72f, 0.3f}, 1.3f);
    p.Glow({410, 270}, 180, {0.2f, 0.42f, 0.75f, 0.28f}, 1.3f);
    Scatter scatter(19);
    for (int i = 0; i < 170; ++i) {
        const Vec2 at{scatter.Between(0, kSize), scatter.Between(90, kSize)};
        const float size = scatter.Next();
        if (size > 0.93f) p.Glow(at, 9, {0.85f, 0.9f, 1, 0.6f}, 2);
        p.Fill(Shape::Circle(at, 0.7f + 1.6f * size * size), Color{1, 1, 1, 0.55f + 0.45f * size}, 1);
    }
    const Vec2 moon{380, 420};
    p.Glow(moon, 140, {0.9f, 0.9f, 1, 0.35f}, 1.6f);
    const Shape disc = Shape::Circle(moon, 36);
    p.Fill(disc, PixelPainter::RadialGradient({370, 430}, 44, {1, 0.99f, 0.92f, 1}, {0.86f, 0.86f, 0.8f, 1}),
           2);
    for (const auto& [at, r] :
         {std::pair{Vec2{368, 428}, 7.0f}, std::pair{Vec2{392, 408}, 5.0f}, std::pair{Vec2{388, 434}, 3.5f}})
        p.Fill(Shape::Circle(at, r).Intersected(disc), Color{0.5f, 0.5f, 0.55f, 0.18f}, 2);
    const Skyline far = Rolling(118, {{18, 340, 0.7f}, {8, 130, 2.1f}});
    const Skyline near = Rolling(62, {{22, 470, 3.3f}, {6, 120, 0.9f}});
    Layer(p, far, 150, {0.16f, 0.12f, 0.32f, 1}, {0.12f, 0.09f, 0.25f, 1});
    Layer(p, near, 100, {0.08f, 0.06f, 0.18f, 1}, {0.05f, 0.04f, 0.12f, 1});
    Vignette(image, 0.3f);
    return image;
}

struct Entry {
    const char* name;
    PixelImage (*paint)();
};

constexpr Entry kEntries[] = {{SceneryArt::kMeadow, PaintMeadow},   {SceneryArt::kLagoon, PaintLagoon},
                              {SceneryArt::kForest, PaintForest},   {SceneryArt::kCanyon, PaintCanyon},
                              {SceneryArt::kGlacier, PaintGlacier}, {SceneryArt::kStarlight, PaintStarlight}};

} // namespace

void SceneryArt::DefineAll(engine::SpriteLibrary& library) {
    for (const Entry& e : kEntries) {
        engine::SpriteLibrary::Definition d{e.name, kPixels, kPixels, {kSize, kSize}, {}, e.paint};
        d.background = true;
        library.Define(std::move(d));
    }
}

PixelImage SceneryArt::Paint(const std::string& name) {
    for (const Entry& e : kEntries)
        if (name == e.name) return e.paint();
    return {};
}

std::vector<std::string> SceneryArt::Names() {
    std::vector<std::string> names;
    for (const Entry& e : kEntries) names.emplace_back(e.name);
    return names;
}
