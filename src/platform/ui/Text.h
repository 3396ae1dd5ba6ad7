#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAlignment.h"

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
};

} // namespace engine
