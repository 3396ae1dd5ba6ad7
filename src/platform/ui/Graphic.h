#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

// Something a canvas draws on a UI node: it has a colour and can catch the pointer.
class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether the pointer can hit this graphic; a hit goes to the nearest pointer handler at or above it.
    bool raycastTarget = true;
};

} // namespace engine
