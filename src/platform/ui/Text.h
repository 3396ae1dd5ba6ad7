#pragma once

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAlignment.h"

#include <functional>
#include <string>
#include <string_view>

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

    // Breaks `text` at spaces into lines no wider than `maxWidth` as `measure` has it (a single
    // word wider than that keeps a line to itself); line feeds already in the text stay.
    static std::string Wrap(std::string_view text, float maxWidth,
                            const std::function<float(std::string_view)>& measure);

    // The glyphs as last laid out; the canvas lays the text out again only when it changes.
    TextLayout& layout() const { return _layout; }

private:
    mutable TextLayout _layout;
};

} // namespace engine
