#include "platform/render/PixelPainter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Pixels of an image: columns x0..x1 and rows y0..y1, ends excluded.
struct PixelSpan {
    int x0, y0, x1, y1;
};

// The image's pixels within `area` and rows `firstRow` to `endRow`.
PixelSpan SpanOf(const PixelImage& image, Rect area, int firstRow, int endRow) {
    return {std::max(0, static_cast<int>(std::floor(area.x))),
            std::max(firstRow, static_cast<int>(std::floor(area.y))),
            std::min(image.width(), static_cast<int>(std::ceil(area.xMax())) + 1),
            std::min(std::min(image.height(), endRow), static_cast<int>(std::ceil(area.yMax())) + 1)};
}

template <class F> void ForEachPixelOf(PixelSpan span, F&& f) {
    for (int y = span.y0; y < span.y1; ++y)
        for (int x = span.x0; x < span.x1; ++x)
            f(x, y, Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
}

// The largest block judged at once, in pixels along each side, and the slack kept for rounding in
// the distances.
constexpr int kBlock = 16;
constexpr float kSlack = 0.5f;

// Judges `block` by the distance at its centre: every pixel in it lies within `reach` of the centre,
// so its distance lies within `reach` of the centre's. What the centre cannot settle is split in four,
// down to single pixels.
template <class Near, class Below>
void JudgeBlock(PixelSpan block, const Shape& shape, float low, float high, Near& near, Below& below) {
    const int w = block.x1 - block.x0, h = block.y1 - block.y0;
    if (w <= 0 || h <= 0) return;
    const Vec2 centre{static_cast<float>(block.x0 + block.x1) * 0.5f,
                      static_cast<float>(block.y0 + block.y1) * 0.5f};
    if (w == 1 && h == 1) {
        near(block.x0, block.y0, centre);
        return;
    }
    const float d = shape.Distance(centre);
    // From the block's centre to the centres of its corner pixels.
    const float reach = 0.5f * std::sqrt(static_cast<float>((w - 1) * (w - 1) + (h - 1) * (h - 1))) + kSlack;
    if (d - reach > high) return;
    if (d + reach < low) {
        ForEachPixelOf(block, below);
        return;
    }
    const int mx = block.x0 + (w + 1) / 2, my = block.y0 + (h + 1) / 2;
    JudgeBlock({block.x0, block.y0, mx, my}, shape, low, high, near, below);
    JudgeBlock({mx, block.y0, block.x1, my}, shape, low, high, near, below);
    JudgeBlock({block.x0, my, mx, block.y1}, shape, low, high, near, below);
    JudgeBlock({mx, my, block.x1, block.y1}, shape, low, high, near, below);
}

// Calls `near(x, y, pixelCentre)` for the pixels of `span` whose distance from `shape` may lie
// between `low` and `high`, and `below(x, y, pixelCentre)` for those whose distance is surely under
// `low`; those surely over `high` are left alone. Large pictures are mostly far from any edge, so a shape
// whose slope is bounded is judged a block at a time by the distance at the block's centre; others
// pixel by pixel.
template <class Near, class Below>
void ForEachPixelByDistance(PixelSpan span, const Shape& shape, float low, float high, Near&& near,
                            Below&& below) {
    if (!shape.boundedSlope()) {
        ForEachPixelOf(span, near);
        return;
    }
    for (int by = span.y0; by < span.y1; by += kBlock)
        for (int bx = span.x0; bx < span.x1; bx += kBlock)
            JudgeBlock({bx, by, std::min(bx + kBlock, span.x1), std::min(by + kBlock, span.y1)}, shape, low,
                       high, near, below);
}

void Untouched(int, int, Vec2) {}

Rect Grow(Rect r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

} // namespace

void PixelPainter::Fill(const Shape& shape, Color color, float softness) {
    const Paint flat = [color](Vec2) { return color; };
    Fill(shape, flat, softness);
}

void PixelPainter::Fill(const Shape& shape, const Paint& paint, float softness) {
    // Coverage is whole below -softness / 2 and none above softness / 2.
    const float edge = 0.5f * std::max(softness, 1e-3f);
    ForEachPixelByDistance(
        SpanOf(_image, Grow(shape.bounds(), softness), _firstRow, _endRow), shape, -edge, edge,
        [&](int x, int y, Vec2 p) {
            const float coverage = shape.Coverage(p, softness);
            if (coverage > 0) _image.Blend(x, y, paint(p), coverage);
        },
        [&](int x, int y, Vec2 p) { _image.Blend(x, y, paint(p), 1); });
}

void PixelPainter::Stroke(const Shape& shape, float width, Color color) {
    // The band inside the edge; its distance comes from one of the shape's instead of two.
    const Shape band = shape.Without(shape.Grown(-width));
    ForEachPixelByDistance(
        SpanOf(_image, Grow(band.bounds(), 1), _firstRow, _endRow), band, -0.5f, 0.5f,
        [&](int x, int y, Vec2 p) {
            const float d = shape.Distance(p);
            const float coverage = Shape::CoverageAt(std::max(d, -(d + width)));
            if (coverage > 0) _image.Blend(x, y, color, coverage);
        },
        [&](int x, int y, Vec2) { _image.Blend(x, y, color, 1); });
}

void PixelPainter::DropShadow(const Shape& shape, Vec2 offset, float blur, Color color) {
    const Shape moved = shape.Moved(offset);
    ForEachPixelByDistance(
        SpanOf(_image, Grow(moved.bounds(), blur), _firstRow, _endRow), moved, -blur * 0.5f, blur * 0.5f,
        [&](int x, int y, Vec2 p) {
            const float coverage = 1 - SmoothStep(-blur * 0.5f, blur * 0.5f, moved.Distance(p));
            if (coverage > 0) _image.Blend(x, y, color, coverage);
        },
        [&](int x, int y, Vec2) { _image.Blend(x, y, color, 1); });
}

void PixelPainter::Glow(Vec2 center, float radius, Color color, float falloff) {
    const Rect area{center.x - radius, center.y - radius, 2 * radius, 2 * radius};
    ForEachPixelOf(SpanOf(_image, area, _firstRow, _endRow), [&](int x, int y, Vec2 p) {
        const float t =
            std::sqrt((p.x - center.x) * (p.x - center.x) + (p.y - center.y) * (p.y - center.y)) / radius;
        if (t < 1) _image.Blend(x, y, color, std::pow(1 - SmoothStep(0, 1, t), falloff));
    });
}

void PixelPainter::Highlight(const Shape& shape, Vec2 center, Vec2 radii, float strength) {
    const Rect area{center.x - radii.x, center.y - radii.y, 2 * radii.x, 2 * radii.y};
    ForEachPixelOf(SpanOf(_image, area, _firstRow, _endRow), [&](int x, int y, Vec2 p) {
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
    // No shade deeper than `depth` inside, nor outside the edge.
    ForEachPixelByDistance(
        SpanOf(_image, shape.bounds(), _firstRow, _endRow), shape, -depth, 0.5f,
        [&](int x, int y, Vec2 p) {
            const float d = shape.Distance(p);
            if (d > 0.5f) return;
            const float amount = (1 - SmoothStep(0, depth, -d)) * Shape::CoverageAt(d);
            if (amount > 0) _image.Blend(x, y, shade, amount);
        },
        Untouched);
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
