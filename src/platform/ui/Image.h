#pragma once

#include "platform/ui/Graphic.h"

namespace engine {

struct Sprite;

// A user-interface picture filling its node's rectangle; a fill amount below 1 shows only part of
// it, from the left. Without a sprite it is a plain quad of its colour.
class Image : public Graphic {
public:
    const Sprite* sprite = nullptr;
    float fillAmount = 1;
    // Canvas units per texel of a sliced sprite's borders.
    float borderScale = 1;
};

} // namespace engine
