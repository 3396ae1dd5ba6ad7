#pragma once

#include "platform/Math.h"
#include "platform/render/BlendMode.h"
#include "platform/render/Rect.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Texture;
struct Sprite;

// What the shader does with a quad.
enum class QuadKind : uint8_t {
    // The texture's colour.
    Picture = 0,
    // The texture is coverage only (glyphs): the quad's colour where it is set.
    Coverage = 1,
    // The texture's shape grown by the outline radius, in the quad's colour, minus the shape itself.
    Outline = 2,
    // The texture's colour tinted by hard light (see TintMode).
    HardLightPicture = 3,
};

// The kind that draws `sprite` as it asks to be tinted.
QuadKind PictureKind(const Sprite* sprite);

// How a quad is coloured: the tint and the material's contrast and brightness.
struct QuadShade {
    Color color = Color::White();
    float contrast = 1;
    float brightness = 1;
    BlendMode blend = BlendMode::Alpha;
    QuadKind kind = QuadKind::Picture;
};

struct SpriteVertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
    // contrast, brightness, texture slot (-1 = none), kind * 2 + additive
    float params[4];
    // The picture's region in its texture, so the outline never reads a neighbour.
    float uvRect[4];
    // Outline radius in texture units (x, y) and the mask cutoff.
    float outline[3];
};

// The quads of one frame in drawing order, split into draw commands where the textures run out.
// Knows nothing of the graphics card, so tests and headless runs use it as is.
class SpriteBatch {
public:
    static constexpr int kTextureSlots = 8;

    struct Command {
        int firstQuad = 0;
        int quadCount = 0;
        std::array<const Texture*, kTextureSlots> textures{};
        int textureCount = 0;
    };

    void Clear();
    // Corners counter-clockwise from the bottom-left, in pixels; `uv` covers the texture region.
    void AddQuad(const Vec2 (&corners)[4], const Texture* texture, Rect uv, const QuadShade& shade);
    // An outline quad: `uvRect` is the picture's region, `radius` the growth in texture units.
    void AddOutlineQuad(const Vec2 (&corners)[4], const Texture* texture, Rect uv, Rect uvRect, Vec2 radius,
                        float cutoff, const QuadShade& shade);

    const std::vector<SpriteVertex>& vertices() const { return _vertices; }
    const std::vector<Command>& commands() const { return _commands; }
    int quadCount() const { return static_cast<int>(_vertices.size() / 4); }

private:
    int SlotFor(const Texture* texture);
    void Push(const Vec2 (&corners)[4], Rect uv, int slot, const QuadShade& shade, Rect uvRect, Vec2 radius,
              float cutoff);

    std::vector<SpriteVertex> _vertices;
    std::vector<Command> _commands;
};

} // namespace engine
