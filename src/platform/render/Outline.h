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
// a see-through sprite does not show the rim through itself. The shape is where the picture's alpha
// reaches 0.5; the rim is drawn from the sprite's distance picture (a sprite defined as outlined), so
// it costs one quad and reaches at most Sprite::kOutlineReach texels. Sprites without one show no rim.
class Outline : public Component {
public:
    // World units.
    float width = 5;
    Color color = Color::White();

    // The fill's "_Color" multiplies `color`.
    void SetMaterials(const Material& mask, const Material& fill);
    const Material& maskMaterial() const { return _mask; }
    const Material& fillMaterial() const { return _fill; }

    // Called by the sprite renderer before it draws itself.
    void DrawBehind(Renderer& renderer, const Camera& camera, const SpriteRenderer& sprite) const;

private:
    Material _mask{"OutlineMask"};
    Material _fill{"OutlineFill"};
    mutable bool _warned = false;
};

} // namespace engine
