#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <string>

namespace engine {

enum class TextAlignment { Left, Center, Right };

// A user-interface text.
class Text : public Component {
public:
    std::string text;
    Color color = Color::White();
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::Center;
};

} // namespace engine
