#pragma once

#include "platform/Math.h"
#include "platform/render/Drawable.h"

namespace engine {

struct Sprite;

// Draws a sprite centred on its node, sized by the sprite and the node's scale, turned with the node.
class SpriteRenderer : public Drawable {
public:
    const Sprite* sprite = nullptr;
    // Multiplies the material colour.
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    // Overrides the sprite's own world size when both parts are above 0.
    Vec2 size{};

    Vec2 drawnSize() const;
    void Draw(Renderer& renderer, const Camera& camera) override;
};

} // namespace engine
