#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

// A picture in memory: straight (not premultiplied) colours, rows from the bottom up.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, Color fill = Color::Clear());

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _pixels.empty(); }

    Color& at(int x, int y) { return _pixels[static_cast<size_t>(y) * _width + x]; }
    const Color& at(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }
    // Lays `c` over the pixel with coverage `amount` (0..1).
    void Blend(int x, int y, Color c, float amount);

    // Eight bits a channel, rows from the top down as image files store them; `premultiplied` for the card.
    std::vector<uint8_t> ToRgba8(bool premultiplied, bool topDown) const;
    // From eight-bit straight colours, rows from the bottom up.
    static PixelImage FromRgba8(const uint8_t* pixels, int width, int height);

    // Pixels that are not fully transparent, and distinct colours among them (rounded to 8 bits).
    int CountVisiblePixels() const;
    int CountDistinctColors() const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<Color> _pixels;
};

} // namespace engine
