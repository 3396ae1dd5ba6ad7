#pragma once

#include "platform/Math.h"

#include <vector>

namespace engine {

// Colour along a particle's life: colour keys give red, green and blue, alpha keys give the
// transparency; between keys the values run linearly, outside them they hold.
class Gradient {
public:
    struct ColorKey {
        Color color;
        float time = 0;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };

    Gradient() = default;
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
        SetKeys(std::move(colorKeys), std::move(alphaKeys));
    }

    // Keys are kept in time order.
    void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    const std::vector<ColorKey>& colorKeys() const { return _colorKeys; }
    const std::vector<AlphaKey>& alphaKeys() const { return _alphaKeys; }

    // White and opaque where there are no keys.
    Color Evaluate(float time) const;

private:
    std::vector<ColorKey> _colorKeys;
    std::vector<AlphaKey> _alphaKeys;
};

} // namespace engine
