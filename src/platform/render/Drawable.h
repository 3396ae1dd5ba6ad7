#pragma once

#include "platform/Component.h"
#include "platform/render/Material.h"

namespace engine {

class Camera;
class Renderer;

// What every world renderer shares: its own material copy and its place in the drawing order
// (sortingOrder first, then the farther z first, then the order in the hierarchy).
class Drawable : public Component {
public:
    // The renderer's own copy: changing it changes this renderer only.
    Material& material() { return _material; }
    const Material& material() const { return _material; }
    // Copies `material`; later changes to either stay apart.
    void SetMaterial(const Material& material) { _material = material; }

    int sortingOrder = 0;

    // World depth used for ordering; larger is farther from the camera.
    virtual float SortDepth() const;
    // Appends this renderer's quads, in screen pixels as `camera` sees them.
    virtual void Draw(Renderer& renderer, const Camera& camera) = 0;

private:
    Material _material;
};

} // namespace engine
