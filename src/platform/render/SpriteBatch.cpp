#include "platform/render/SpriteBatch.h"

#include "platform/render/Sprite.h"

#include <cmath>

namespace engine {
namespace {

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

} // namespace

QuadKind PictureKind(const Sprite* sprite) {
    return sprite && sprite->tint == TintMode::HardLight ? QuadKind::HardLightPicture : QuadKind::Picture;
}

void SpriteBatch::Clear() {
    _vertices.clear();
    _commands.clear();
}

int SpriteBatch::SlotFor(const Texture* texture) {
    if (_commands.empty()) _commands.push_back({quadCount(), 0, {}, 0});
    if (!texture) return -1;
    Command* command = &_commands.back();
    for (int i = 0; i < command->textureCount; ++i)
        if (command->textures[i] == texture) return i;
    if (command->textureCount == kTextureSlots) {
        _commands.push_back({quadCount(), 0, {}, 0});
        command = &_commands.back();
    }
    command->textures[command->textureCount] = texture;
    return command->textureCount++;
}

void SpriteBatch::AddQuad(const Vec2 (&corners)[4], const Texture* texture, Rect uv, const QuadShade& shade) {
    Push(corners, uv, SlotFor(texture), shade, uv, {}, 0);
}

void SpriteBatch::AddOutlineQuad(const Vec2 (&corners)[4], const Texture* texture, Rect uv, Rect uvRect,
                                 Vec2 radius, float cutoff, const QuadShade& shade) {
    QuadShade outline = shade;
    outline.kind = QuadKind::Outline;
    Push(corners, uv, SlotFor(texture), outline, uvRect, radius, cutoff);
}

void SpriteBatch::Push(const Vec2 (&corners)[4], Rect uv, int slot, const QuadShade& shade, Rect uvRect,
                       Vec2 radius, float cutoff) {
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    const float flags =
        static_cast<float>(static_cast<int>(shade.kind) * 2 + (shade.blend == BlendMode::Additive));
    for (int i = 0; i < 4; ++i) {
        _vertices.push_back({corners[i].x,
                             corners[i].y,
                             uvs[i].x,
                             uvs[i].y,
                             ToByte(shade.color.r),
                             ToByte(shade.color.g),
                             ToByte(shade.color.b),
                             ToByte(shade.color.a),
                             {shade.contrast, shade.brightness, static_cast<float>(slot), flags},
                             {uvRect.x, uvRect.y, uvRect.xMax(), uvRect.yMax()},
                             {radius.x, radius.y, cutoff}});
    }
    ++_commands.back().quadCount;
}

} // namespace engine
