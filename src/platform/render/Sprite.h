#pragma once

#include "platform/Math.h"
#include "platform/render/Rect.h"

#include <string>

namespace engine {

// Slice borders in texels; a sprite with borders keeps its corners unstretched when drawn larger.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// How a colour tints the picture. Multiply: the colour scales the picture's. HardLight: the picture's
// mid-grey becomes the colour, darker greys darken it towards black and lighter greys lighten it towards
// white, so a grey shaded picture takes any colour and keeps white highlights and dark shadows.
enum class TintMode { Multiply, HardLight };

// A region of a layer of the renderer's texture array and the size it has in the world.
struct Sprite {
    // How far the outline's distance picture reaches around the picture, in texels.
    static constexpr int kOutlineReach = 32;

    std::string name;
    // -1 in headless runs and for the plain white quad.
    int layer = -1;
    // In texture coordinates 0..1, origin at the bottom-left.
    Rect uv{0, 0, 1, 1};
    // The distance picture an outline is drawn from: the picture's region grown by kOutlineReach texels
    // on each side, on `outlineLayer`; -1 for sprites defined without one.
    int outlineLayer = -1;
    Rect outlineUv{0, 0, 1, 1};
    // Size of the picture in texels.
    int pixelWidth = 0;
    int pixelHeight = 0;
    // Size drawn by a sprite renderer at scale 1, in world units.
    Vec2 size{1, 1};
    SpriteBorder border;
    TintMode tint = TintMode::Multiply;
};

} // namespace engine
