#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

// A set of layers, one bit per layer number.
using LayerMask = uint32_t;

// The named physics and ray-cast layers (0..31). A node's layer decides which queries see its
// colliders and which other layers they collide with.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;

    static constexpr LayerMask kEverything = 0xFFFFFFFFu;
    // What a query sees when it names no mask.
    static constexpr LayerMask kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static constexpr LayerMask MaskOf(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
    static constexpr bool Contains(LayerMask mask, int layer) { return (mask & MaskOf(layer)) != 0; }
};

} // namespace engine
