#include "platform/render/PixelPainter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Calls `f(x, y, pixelCentre)` for the image's pixels within `area`.
template <class F> void ForEachPixelIn(PixelImage& image, Rect area, F&& f) {
    const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
    const int x1 = std::min(image.width(), static_cast<int>(std::ceil(area.xMax())) + 1);
    const int y1 = std::min(image.height(), static_cast<int>(std::ceil(area.yMax())) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            f(x, y, Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
}

Rect Grow(Rect r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

} // namespace

void PixelPainter::Fill(const Shape& shape, Color color, float softness) {
    ForEachPixelIn(_image, Grow(shape.bounds(), softness), [&](int x, int y, Vec2 p) {
        const float coverage = shape.Coverage(p, softness);
        if (coverage > 0) _image.Blend(x, y, color, coverage);
    });
}

void PixelPainter::Fill(const Shape& shape, const Paint& paint, float softness) {
    ForEachPixelIn(_image, Grow(shape.bounds(), softness), [&](int x, int y, Vec2 p) {
        const float coverage = shape.Coverage(p, softness);
        if (coverage > 0) _image.Blend(x, y, paint(p), coverage);
    });
}

void PixelPainter::Stroke(const Shape& shape, float width, Color color) {
    Fill(shape.Without(shape.Grown(-width)), color);
}

void PixelPainter::DropShadow(const Shape& shape, Vec2 offset, float blur, Color color) {
    const Shape moved = shape.Moved(offset);
    ForEachPixelIn(_image, Grow(moved.bounds(), blur), [&](int x, int y, Vec2 p) {
        const float coverage = 1 - SmoothStep(-blur * 0.5f, blur * 0.5f, moved.Distance(p));
        if (coverage > 0) _image.Blend(x, y, color, coverage);
    });
}

void PixelPainter::Glow(Vec2 center, float radius, Color color, float falloff) {
    ForEachPixelIn(
        _image, {center.x - radius, center.y - radius, 2 * radius, 2 * radius}, [&](int x, int y, Vec2 p) {
            const float t =
                std::sqrt((p.x - center.x) * (p.x - center.x) + (p.y - center.y) * (p.y - center.y)) / radius;
            if (t < 1) _image.Blend(x, y, color, std::pow(1 - SmoothStep(0, 1, t), falloff));
        });
}

void PixelPainter::Highlight(const Shape& shape, Vec2 center, Vec2 radii, float strength) {
    const Rect area{center.x - radii.x, center.y - radii.y, 2 * radii.x, 2 * radii.y};
    ForEachPixelIn(_image, area, [&](int x, int y, Vec2 p) {
        const Vec2 q{(p.x - center.x) / radii.x, (p.y - center.y) / radii.y};
        const float k = std::sqrt(q.x * q.x + q.y * q.y);
        if (k >= 1) return;
        // Brightest at the top of the sheen, gone at its rim.
        const float body = 1 - SmoothStep(0.35f, 1.0f, k);
        const float fade = 0.35f + 0.65f * SmoothStep(-1.0f, 0.8f, q.y);
        const float inside = shape.Coverage(p, 1.5f);
        const float amount = strength * body * fade * inside;
        if (amount > 0) _image.Blend(x, y, Color::White(), amount);
    });
}

void PixelPainter::InnerShade(const Shape& shape, float depth, Color shade) {
    ForEachPixelIn(_image, shape.bounds(), [&](int x, int y, Vec2 p) {
        const float d = shape.Distance(p);
        if (d > 0.5f) return;
        const float amount = (1 - SmoothStep(0, depth, -d)) * shape.Coverage(p);
        if (amount > 0) _image.Blend(x, y, shade, amount);
    });
}

PixelPainter::Paint PixelPainter::RadialGradient(Vec2 center, float radius, Color inner, Color outer) {
    return [=](Vec2 p) {
        const float t = std::sqrt((p.x - center.x) * (p.x - center.x) + (p.y - center.y) * (p.y - center.y));
        return Color::Lerp(inner, outer, Clamp01(t / radius));
    };
}

PixelPainter::Paint PixelPainter::LinearGradient(Vec2 from, Vec2 to, Color start, Color end) {
    const Vec2 d = to - from;
    const float lengthSq = d.x * d.x + d.y * d.y;
    return [=](Vec2 p) {
        const float t = lengthSq > 0 ? ((p.x - from.x) * d.x + (p.y - from.y) * d.y) / lengthSq : 0;
        return Color::Lerp(start, end, Clamp01(t));
    };
}

} // namespace engine
