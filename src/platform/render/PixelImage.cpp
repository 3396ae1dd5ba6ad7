/*
 * Stores float colours in one row-by-row array and converts them to and from bytes. Drawing code
 * lays colour down through Blend, which keeps the stored colours straight; premultiplying happens
 * only on the way out, in ToRgba8. The two counts judge the finished picture by the same alpha
 * threshold, so they agree on which pixels are visible.
 */
#include "platform/render/PixelImage.h"

#include <cmath>
#include <unordered_set>

namespace engine {
namespace {

// Rounds half away from zero, as lround does; in double the half added is exact, so truncating rounds.
uint8_t ToByte(float v) {
    // Clamping comes first so that a value such as 1.2 gives 255 and not a number too large for a
    // byte.
    return static_cast<uint8_t>(static_cast<double>(Clamp01(v) * 255.0f) + 0.5);
}

} // namespace

PixelImage::PixelImage(int width, int height, Color fill)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height, fill) {}

void PixelImage::Blend(int x, int y, Color c, float amount) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const float sa = Clamp01(c.a * amount);
    if (sa <= 0) return;
    Color& d = at(x, y);
    const float outA = sa + d.a * (1 - sa);
    if (outA <= 0) return;
    // Weights each colour by its share of the resulting alpha. Half-covering white over opaque
    // black gives mid grey, while over a clear pixel it stays pure white at alpha 0.5.
    const auto mix = [&](float s, float dst) { return (s * sa + dst * d.a * (1 - sa)) / outA; };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA};
}

std::vector<uint8_t> PixelImage::ToRgba8(bool premultiplied, bool topDown) const {
    std::vector<uint8_t> out(_pixels.size() * 4);
    for (int y = 0; y < _height; ++y) {
        // Flips the destination row: in a picture 4 high, y = 0 is written to row 3.
        const int row = topDown ? _height - 1 - y : y;
        for (int x = 0; x < _width; ++x) {
            const Color& c = at(x, y);
            const float k = premultiplied ? Clamp01(c.a) : 1.0f;
            uint8_t* p = &out[(static_cast<size_t>(row) * _width + x) * 4];
            p[0] = ToByte(c.r * k);
            p[1] = ToByte(c.g * k);
            p[2] = ToByte(c.b * k);
            p[3] = ToByte(c.a);
        }
    }
    return out;
}

// `pixels` must hold width * height * 4 bytes, with no padding between rows.
PixelImage PixelImage::FromRgba8(const uint8_t* pixels, int width, int height) {
    PixelImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            image.at(x, y) = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
        }
    return image;
}

int PixelImage::CountVisiblePixels() const {
    int n = 0;
    // An alpha of exactly one 8-bit step still counts as transparent.
    for (const Color& c : _pixels)
        if (c.a > 1.0f / 255) ++n;
    return n;
}

int PixelImage::CountDistinctColors() const {
    std::unordered_set<uint32_t> seen;
    for (const Color& c : _pixels) {
        if (c.a <= 1.0f / 255) continue;
        // Packs the four bytes into one key; alpha is part of it, so one colour at two opacities
        // counts twice.
        seen.insert(uint32_t{ToByte(c.r)} << 24 | uint32_t{ToByte(c.g)} << 16 | uint32_t{ToByte(c.b)} << 8 |
                    ToByte(c.a));
    }
    return static_cast<int>(seen.size());
}

} // namespace engine
