#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// FNV-1a of the name: a pure function, so handles need no table shared between materials.
constexpr int MaterialPropertyId(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash & 0x7fffffff);
}

// A name and named parameters, read by the sprite shader: "_Color" tints, "_Contrast" pushes colours
// away from mid-grey (1 leaves them), then "_Brightness" multiplies them (1 leaves them).
// Renderers hold their own copy, so changing one object's material never changes another's.
class Material {
public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kContrast = "_Contrast";
    static constexpr std::string_view kBrightness = "_Brightness";

    explicit Material(std::string name = "Default");

    // A stable handle for a parameter name: the same name gives the same number on every run.
    static constexpr int PropertyToID(std::string_view name) { return MaterialPropertyId(name); }
    static constexpr int kColorId = MaterialPropertyId("_Color");
    static constexpr int kContrastId = MaterialPropertyId("_Contrast");
    static constexpr int kBrightnessId = MaterialPropertyId("_Brightness");

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    Color color() const { return GetColor(kColorId); }
    void SetColor(Color c) { SetColor(kColorId, c); }

    void SetColor(std::string_view name, Color c) { SetColor(PropertyToID(name), c); }
    void SetColor(int id, Color c);
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    // White when the parameter was never set.
    Color GetColor(int id) const;

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    // 0 when the parameter was never set ("_Contrast" and "_Brightness" start at 1).
    float GetFloat(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }
    bool HasProperty(int id) const;

private:
    struct FloatParam {
        int id;
        float value;
    };
    struct ColorParam {
        int id;
        Color value;
    };

    std::string _name;
    std::vector<FloatParam> _floats;
    std::vector<ColorParam> _colors;
};

} // namespace engine
