#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

// A user-interface picture; a fill amount below 1 shows only part of it, from the left.
class Image : public Component {
public:
    Color color = Color::White();
    float fillAmount = 1;
};

} // namespace engine
