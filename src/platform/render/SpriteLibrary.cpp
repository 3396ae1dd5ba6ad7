#include "platform/render/SpriteLibrary.h"

#include "platform/Log.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Texture.h"

#include <algorithm>

namespace engine {
namespace {

// Space around each picture, filled with its edge, so that filtering never mixes neighbours.
constexpr int kPadding = 4;

// The picture with its edge pixels repeated into the padding, so that filtering at a picture's edge
// (and in the smaller copies) reads the picture's own colour instead of the empty gap.
PixelImage Extruded(const PixelImage& picture) {
    PixelImage out(picture.width() + 2 * kPadding, picture.height() + 2 * kPadding);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.at(x, y) = picture.at(std::clamp(x - kPadding, 0, picture.width() - 1),
                                      std::clamp(y - kPadding, 0, picture.height() - 1));
    return out;
}

} // namespace

SpriteLibrary::SpriteLibrary() {
    auto white = std::make_unique<Sprite>();
    white->name = "white";
    white->pixelWidth = 1;
    white->pixelHeight = 1;
    _white = white.get();
    _sprites["white"] = std::move(white);
}

SpriteLibrary::~SpriteLibrary() = default;

const Sprite& SpriteLibrary::Define(Definition definition) {
    auto& slot = _sprites[definition.name];
    if (!slot) slot = std::make_unique<Sprite>();
    Sprite& sprite = *slot;
    sprite.name = definition.name;
    sprite.texture = nullptr;
    sprite.uv = {0, 0, 1, 1};
    sprite.pixelWidth = definition.pixelWidth;
    sprite.pixelHeight = definition.pixelHeight;
    sprite.size = definition.size;
    sprite.border = definition.border;
    sprite.tint = definition.tint;
    std::erase_if(_pending, [&](const Definition& d) { return d.name == definition.name; });
    _pending.push_back(std::move(definition));
    return sprite;
}

void SpriteLibrary::Build(bool onDevice) {
    if (!onDevice) {
        _pending.clear();
        return;
    }
    std::stable_sort(_pending.begin(), _pending.end(),
                     [](const Definition& a, const Definition& b) { return a.pixelHeight > b.pixelHeight; });
    while (!_pending.empty()) PackPage(_pending, onDevice);
}

// Shelf packing, tallest pictures first: rows of pictures, a new row when one is full.
void SpriteLibrary::PackPage(std::vector<Definition>& pending, bool onDevice) {
    auto page = std::make_unique<Texture>(kPageSize, kPageSize, Texture::Format::Rgba);
    if (onDevice) page->CreateOnDevice();
    int x = kPadding, y = kPadding, rowHeight = 0;
    std::vector<Definition> later;
    int placed = 0;
    for (Definition& d : pending) {
        if (d.pixelWidth + 2 * kPadding > kPageSize || d.pixelHeight + 2 * kPadding > kPageSize) {
            Log::Warning("sprite " + d.name + " is larger than a texture page; it is drawn plain");
            continue;
        }
        if (x + d.pixelWidth + kPadding > kPageSize) {
            x = kPadding;
            y += rowHeight + 2 * kPadding;
            rowHeight = 0;
        }
        if (y + d.pixelHeight + kPadding > kPageSize) {
            later.push_back(std::move(d));
            continue;
        }
        PixelImage picture = d.paint ? d.paint() : PixelImage(d.pixelWidth, d.pixelHeight, Color::White());
        if (picture.width() != d.pixelWidth || picture.height() != d.pixelHeight)
            Log::Warning("sprite " + d.name + " was painted at another size than defined");
        const int w = std::min(picture.width(), d.pixelWidth), h = std::min(picture.height(), d.pixelHeight);
        page->Upload(Extruded(picture), x - kPadding, y - kPadding);
        Sprite& sprite = *_sprites[d.name];
        sprite.texture = page.get();
        const float s = 1.0f / static_cast<float>(kPageSize);
        sprite.uv = {static_cast<float>(x) * s, static_cast<float>(y) * s, static_cast<float>(w) * s,
                     static_cast<float>(h) * s};
        x += d.pixelWidth + 2 * kPadding;
        rowHeight = std::max(rowHeight, d.pixelHeight);
        ++placed;
    }
    page->GenerateMipmaps();
    pending = std::move(later);
    if (placed > 0) _pages.push_back(std::move(page));
}

const Sprite* SpriteLibrary::Find(const std::string& name) const {
    const auto alias = _aliases.find(name);
    const auto it = _sprites.find(alias == _aliases.end() ? name : alias->second);
    return it == _sprites.end() ? nullptr : it->second.get();
}

std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : _sprites) out.push_back(name);
    return out;
}

} // namespace engine
