#pragma once

#include "platform/Math.h"
#include "platform/render/Drawable.h"
#include "platform/render/TextLayout.h"

#include <string>

namespace engine {

enum class TextAlignment;

// Text in the world, centred vertically on its node; sizes are world units.
class TextRenderer : public Drawable {
public:
    TextRenderer();

    std::string text;
    float fontSize = 40;
    // Multiplies the material colour.
    Color color = Color::White();
    TextAlignment alignment;
    bool bold = false;

    void Draw(Renderer& renderer, const Camera& camera) override;

private:
    TextLayout _layout;
};

} // namespace engine
