#pragma once

#include "platform/Math.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Shape.h"

#include <functional>

namespace engine {

// Drawing helpers for pictures made at load: antialiased shapes with flat or graded paint, glows,
// shadows and glossy highlights. Coordinates are pixels from the bottom-left, pixel centres at +0.5.
class PixelPainter {
public:
    using Paint = std::function<Color(Vec2)>;

    explicit PixelPainter(PixelImage& image) : _image(image), _endRow(image.height()) {}
    // Paints only rows `firstRow` to `endRow` (end excluded): painters of different rows of one image
    // may paint side by side on threads, and give the same pixels as one painter.
    PixelPainter(PixelImage& image, int firstRow, int endRow)
        : _image(image), _firstRow(firstRow), _endRow(endRow) {}

    void Fill(const Shape& shape, Color color, float softness = 1);
    void Fill(const Shape& shape, const Paint& paint, float softness = 1);
    // A band of `width` pixels along the shape's edge, inside it.
    void Stroke(const Shape& shape, float width, Color color);
    // A blurred, offset copy of the shape, under what follows.
    void DropShadow(const Shape& shape, Vec2 offset, float blur, Color color);
    // Light falling off from `center` to nothing at `radius` (smoothly, brightest in the middle).
    void Glow(Vec2 center, float radius, Color color, float falloff = 2);
    // A soft, bright sheen clipped to `shape`: an ellipse at `center` fading downwards.
    void Highlight(const Shape& shape, Vec2 center, Vec2 radii, float strength);
    // Darkens towards the shape's edge and lower side: the shading that makes a flat shape look round.
    void InnerShade(const Shape& shape, float depth, Color shade);

    static Paint RadialGradient(Vec2 center, float radius, Color inner, Color outer);
    static Paint LinearGradient(Vec2 from, Vec2 to, Color start, Color end);

private:
    PixelImage& _image;
    int _firstRow = 0;
    int _endRow;
};

} // namespace engine
