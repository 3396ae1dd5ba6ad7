/*
 * Works out a colour at a given time from two separate key tracks, one for colour and one for
 * alpha. Setting the keys sorts each track by time, and the search during evaluation depends on
 * that order.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace engine {
namespace {

// Position of `time` between the keys around it: the index of the later key and the fraction.
template <class Key> std::pair<size_t, float> Locate(const std::vector<Key>& keys, float time) {
    // `keys` must not be empty; Evaluate checks before calling. Index 0 means there is no earlier
    // key.
    if (time <= keys.front().time) return {0, 0};
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // With keys at 0.2 and 0.6, time 0.3 gives index 1 and fraction 0.25.
            return {i, span > 0 ? (time - keys[i - 1].time) / span : 1};
        }
    }
    return {keys.size() - 1, 1};
}

} // namespace

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    // Stable, so keys with equal times keep the order given, and two of them make a sharp step.
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    Color out = Color::White();
    if (!_colorKeys.empty()) {
        const auto [i, t] = Locate(_colorKeys, time);
        const Color a = _colorKeys[i == 0 ? 0 : i - 1].color;
        const Color b = _colorKeys[i].color;
        out = Color::Lerp(a, b, i == 0 ? 1 : t);
    }
    // Any alpha stored in the colour keys is discarded; only the alpha track counts.
    out.a = 1;
    if (!_alphaKeys.empty()) {
        const auto [i, t] = Locate(_alphaKeys, time);
        const float a = _alphaKeys[i == 0 ? 0 : i - 1].alpha;
        const float b = _alphaKeys[i].alpha;
        out.a = Lerp(a, b, i == 0 ? 1 : t);
    }
    return out;
}

} // namespace engine
