#pragma once

#include "platform/Math.h"
#include "platform/render/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class TextAlignment;

// The glyph quads of a block of text at the size its glyphs are drawn in, around an anchor at the
// origin. Whoever draws a text keeps one, so the text is laid out again only when it, its size, its
// wrapping width or its style changes, not every frame.
struct TextLayout {
    struct Quad {
        // Where the quad's line starts, unrounded (lines start on whole pixels once placed).
        Vec2 lineStart;
        // The glyph's box from the line's start, and its region in the glyph layer.
        Rect box;
        Rect uv;
    };

    std::vector<Quad> quads;
    int layer = -1;

    // What it was laid out for; a changed font atlas (`generation`) lays it out again too.
    std::string text;
    int rasterSize = 0;
    float wrapWidth = 0;
    bool bold = false;
    int alignment = -1;
    uint64_t generation = 0;
};

} // namespace engine
