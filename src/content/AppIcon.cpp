/*
 * Paints the icon in layers: the backdrop tile, then three round pieces from back to front. Each
 * piece is painted in grey at its final size, tinted, and blended over what is already there.
 * Positions and sizes are fractions of the icon's side, so the picture keeps its layout at any
 * size.
 */
#include "content/AppIcon.h"

#include "content/GameArt.h"
#include "platform/render/PixelPainter.h"

#include <algorithm>

using engine::Color;
using engine::PixelImage;
using engine::PixelPainter;
using engine::Shape;
using engine::Vec2;

namespace {

// Where the pieces sit, as fractions of the icon, back to front, and their size.
struct Placement {
    Vec2 centre;
    float diameter;
};
constexpr Placement kPlacements[] = {
    {{0.68f, 0.66f}, 0.42f}, {{0.66f, 0.32f}, 0.46f}, {{0.34f, 0.42f}, 0.56f}};

// A grey of 0.5 gives the tint itself; darker greys go towards black and lighter ones towards
// white. With tint 0.8, 0.25 gives 0.4 and 0.75 gives 0.9.
float HardLight(float picture, float tint) {
    return picture < 0.5f ? 2 * picture * tint : 1 - 2 * (1 - picture) * (1 - tint);
}

// The same tint the renderer gives a piece: its mid-grey becomes the colour.
void Tint(PixelImage& piece, Color tint) {
    for (int y = 0; y < piece.height(); ++y)
        for (int x = 0; x < piece.width(); ++x) {
            Color& c = piece.at(x, y);
            c = {HardLight(c.r, tint.r), HardLight(c.g, tint.g), HardLight(c.b, tint.b), c.a};
        }
}

// Turns the centre into the piece's corner in whole pixels, then blends with the piece's alpha as
// the coverage, so its soft edges show the layers below.
void Place(PixelImage& icon, const PixelImage& piece, Vec2 centre) {
    const int left = static_cast<int>(centre.x) - piece.width() / 2;
    const int bottom = static_cast<int>(centre.y) - piece.height() / 2;
    for (int y = 0; y < piece.height(); ++y)
        for (int x = 0; x < piece.width(); ++x) {
            const Color& c = piece.at(x, y);
            icon.Blend(left + x, bottom + y, {c.r, c.g, c.b, 1}, c.a);
        }
}

void PaintBackdrop(PixelImage& icon) {
    const float size = static_cast<float>(icon.width());
    const float inset = size * 0.04f;
    const Shape tile = Shape::RoundedRect({inset, inset, size - 2 * inset, size - 2 * inset}, size * 0.2f);
    PixelPainter p(icon);
    p.DropShadow(tile, {0, -size * 0.015f}, size * 0.02f, Color{0, 0, 0, 0.4f});
    p.Fill(tile, PixelPainter::LinearGradient({0, size}, {0, 0}, Color{0.33f, 0.27f, 0.62f, 1},
                                              Color{0.14f, 0.11f, 0.33f, 1}));
    // Below about 84 pixels the scaled line would be thinner than one pixel, so it is held at 1.
    p.Stroke(tile, std::max(1.0f, size * 0.012f), Color{1, 1, 1, 0.18f});
}

} // namespace

PixelImage AppIcon::Paint(int pixels, const std::vector<Color>& colours) {
    PixelImage icon(pixels, pixels);
    PaintBackdrop(icon);
    const float size = static_cast<float>(pixels);
    const int count = static_cast<int>(std::size(kPlacements));
    for (int i = 0; i < count; ++i) {
        // The colour index runs against the paint order: the last piece gets colour 0 and the
        // first gets colour 2, which wraps to 0 when only two are given. An empty list would make
        // the remainder divide by zero.
        const Placement& place = kPlacements[i];
        // The front piece takes the first colour, so the icon's main colour is the catalogue's first.
        const Color tint = colours[static_cast<size_t>(count - 1 - i) % colours.size()];
        // Tiny icons still get a piece of at least 4 pixels: at size 8 the first would otherwise
        // be 3.
        PixelImage piece = GameArt::PaintRoundPiece(std::max(4, static_cast<int>(size * place.diameter)));
        Tint(piece, tint);
        Place(icon, piece, {place.centre.x * size, place.centre.y * size});
    }
    return icon;
}
