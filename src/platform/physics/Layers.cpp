/*
 * Translates between layer numbers and names by searching one small table, and folds several names
 * into a mask.
 */
#include "platform/physics/Layers.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 2> kNames{{
    {Layers::kDefault, "Default"},
    {Layers::kIgnoreRaycast, "Ignore Raycast"},
}};

} // namespace

int Layers::NameToLayer(std::string_view name) {
    for (const auto& [layer, layerName] : kNames)
        if (layerName == name) return layer;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    for (const auto& [number, name] : kNames)
        if (number == layer) return name;
    return {};
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    // An unknown name gives -1, which MaskOf turns into 0; "Ignore Raycast" gives 1 << 2 = 4.
    for (std::string_view name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

} // namespace engine
