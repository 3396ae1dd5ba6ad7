#pragma once

#include "platform/Math.h"
#include "platform/render/Drawable.h"
#include "platform/render/Rect.h"
#include "platform/render/SpriteBatch.h"

#include <optional>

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
    // Overrides the sprite's own world size when both parts are above 0. A sprite with borders is then
    // drawn in nine slices, its corners at the size they have in the sprite.
    Vec2 size{};
    // Nothing of it (its outline included) is drawn above this world height: a picture sliding in
    // from behind an edge.
    std::optional<float> clipAbove;

    Vec2 drawnSize() const;
    void Draw(Renderer& renderer, const Camera& camera) override;

private:
    void DrawPicture(Renderer& renderer, const Camera& camera);
    QuadShade Shade() const;
    void AddQuad(Renderer& renderer, const Camera& camera, Rect local, Rect uv, const QuadShade& shade) const;
    void DrawSliced(Renderer& renderer, const Camera& camera, const QuadShade& shade) const;
};

} // namespace engine
