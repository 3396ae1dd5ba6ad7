#pragma once

#include "platform/render/TextAlignment.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace engine {

// A user-interface text, laid out inside its node's rectangle; sizes are in canvas units.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    // Drawn round the glyphs, `outlineWidth` canvas units wide, with a drop shadow of the same
    // colour below them, so the text reads over anything; a clear colour draws neither.
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;

    // The glyphs as last laid out; the canvas lays the text out again only when it changes.
    TextLayout& layout() const { return _layout; }

private:
    mutable TextLayout _layout;
};

} // namespace engine
