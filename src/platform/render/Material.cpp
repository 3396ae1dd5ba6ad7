/*
 * Keeps a material's parameters in two short lists, floats and colours, searched from the front by
 * id. Setting overwrites an existing entry or appends one, so an id occurs at most once in each
 * list.
 */
#include "platform/render/Material.h"

namespace engine {

Material::Material(std::string name) : _name(std::move(name)) {
    // An unset float reads as 0, which would turn everything drawn black, so both start at 1.
    SetFloat(kContrastId, 1);
    SetFloat(kBrightnessId, 1);
}

void Material::SetColor(int id, Color c) {
    for (auto& p : _colors)
        if (p.id == id) {
            p.value = c;
            return;
        }
    _colors.push_back({id, c});
}

Color Material::GetColor(int id) const {
    for (const auto& p : _colors)
        if (p.id == id) return p.value;
    return Color::White();
}

void Material::SetFloat(int id, float value) {
    for (auto& p : _floats)
        if (p.id == id) {
            p.value = value;
            return;
        }
    _floats.push_back({id, value});
}

float Material::GetFloat(int id) const {
    for (const auto& p : _floats)
        if (p.id == id) return p.value;
    return 0;
}

// True only for parameters that were set: "_Color" reads as white before that, yet is not reported
// here.
bool Material::HasProperty(int id) const {
    for (const auto& p : _floats)
        if (p.id == id) return true;
    for (const auto& p : _colors)
        if (p.id == id) return true;
    return false;
}

} // namespace engine
