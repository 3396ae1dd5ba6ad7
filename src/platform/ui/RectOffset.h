#pragma once

namespace engine {

// Insets from the four sides of a rectangle, in canvas units; negative values reach outside it.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    friend bool operator==(RectOffset a, RectOffset b) = default;
};

} // namespace engine
