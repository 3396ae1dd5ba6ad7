#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Material.h"

namespace engine {

class Camera;
class Renderer;
class SpriteRenderer;

// A coloured rim around the sprite on the same node, drawn just behind it: the sprite's shape grown by
// `width`, coloured by the fill material, with the sprite's own shape (the mask) left out so that
// a see-through sprite does not show the rim through itself.
class Outline : public Component {
public:
    static constexpr std::string_view kCutoff = "_Cutoff";

    Outline();

    // World units.
    float width = 5;
    Color color = Color::White();

    // The fill's "_Color" multiplies `color`; the mask's "_Cutoff" is the alpha from which the sprite
    // counts as solid (0.5 unless set).
    void SetMaterials(const Material& mask, const Material& fill);
    const Material& maskMaterial() const { return _mask; }
    const Material& fillMaterial() const { return _fill; }

    // Called by the sprite renderer before it draws itself.
    void DrawBehind(Renderer& renderer, const Camera& camera, const SpriteRenderer& sprite) const;

private:
    Material _mask{"OutlineMask"};
    Material _fill{"OutlineFill"};
};

} // namespace engine
