#include "platform/render/SpriteLibrary.h"

#include "platform/DebugCheck.h"
#include "platform/Log.h"
#include "platform/render/DistanceField.h"
#include "platform/render/PixelImage.h"
#include "platform/render/TextureArray.h"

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
    if (slot) {
        DebugCheck::Fail("sprite \"" + definition.name + "\" is defined twice; the first one stays");
        return *slot;
    }
    slot = std::make_unique<Sprite>();
    Sprite& sprite = *slot;
    sprite.name = definition.name;
    sprite.layer = -1;
    sprite.uv = {0, 0, 1, 1};
    sprite.outlineLayer = -1;
    sprite.pixelWidth = definition.pixelWidth;
    sprite.pixelHeight = definition.pixelHeight;
    sprite.size = definition.size;
    sprite.border = definition.border;
    sprite.tint = definition.tint;
    _pending.push_back(std::move(definition));
    return sprite;
}

struct SpriteLibrary::Painted {
    Sprite* sprite;
    PixelImage picture;
    // The sprite's distance picture rather than its own.
    bool outline;
};

void SpriteLibrary::Build(TextureArray* pages) {
    if (!pages) {
        _pending.clear();
        return;
    }
    const auto fits = [](int width, int height) {
        return std::max(width, height) + 2 * kPadding <= TextureArray::kLayerSize;
    };
    std::vector<Painted> pictures;
    for (Definition& d : _pending) {
        if (!fits(d.pixelWidth, d.pixelHeight)) {
            Log::Warning("sprite " + d.name + " is larger than a texture layer; it is drawn plain");
            continue;
        }
        PixelImage picture = d.paint ? d.paint() : PixelImage(d.pixelWidth, d.pixelHeight, Color::White());
        if (picture.width() != d.pixelWidth || picture.height() != d.pixelHeight) {
            Log::Warning("sprite " + d.name + " was painted at another size than defined; it is drawn plain");
            continue;
        }
        Sprite* sprite = _sprites[d.name].get();
        if (d.outlined &&
            fits(d.pixelWidth + 2 * Sprite::kOutlineReach, d.pixelHeight + 2 * Sprite::kOutlineReach))
            pictures.push_back({sprite, DistanceField(picture, Sprite::kOutlineReach), true});
        pictures.push_back({sprite, std::move(picture), false});
    }
    _pending.clear();
    std::stable_sort(pictures.begin(), pictures.end(), [](const Painted& a, const Painted& b) {
        return a.picture.height() > b.picture.height();
    });
    while (!pictures.empty()) PackLayer(pictures, *pages);
    pages->GenerateMipmaps();
}

// Shelf packing, tallest pictures first: rows of pictures, a new row when one is full.
void SpriteLibrary::PackLayer(std::vector<Painted>& pictures, TextureArray& pages) {
    constexpr int kSize = TextureArray::kLayerSize;
    const int layer = pages.AddLayer();
    int x = kPadding, y = kPadding, rowHeight = 0;
    std::vector<Painted> later;
    for (Painted& p : pictures) {
        const int w = p.picture.width(), h = p.picture.height();
        if (x + w + kPadding > kSize) {
            x = kPadding;
            y += rowHeight + 2 * kPadding;
            rowHeight = 0;
        }
        if (y + h + kPadding > kSize) {
            later.push_back(std::move(p));
            continue;
        }
        pages.Upload(layer, Extruded(p.picture), x - kPadding, y - kPadding);
        const float s = 1.0f / static_cast<float>(kSize);
        const Rect uv{static_cast<float>(x) * s, static_cast<float>(y) * s, static_cast<float>(w) * s,
                      static_cast<float>(h) * s};
        if (p.outline) {
            p.sprite->outlineLayer = layer;
            p.sprite->outlineUv = uv;
        } else {
            p.sprite->layer = layer;
            p.sprite->uv = uv;
        }
        x += w + 2 * kPadding;
        rowHeight = std::max(rowHeight, h);
    }
    pictures = std::move(later);
}

void SpriteLibrary::Alias(const std::string& alias, const std::string& name) {
    if (_aliases.contains(alias) || _sprites.contains(alias) || !_sprites.contains(name)) {
        DebugCheck::Fail("sprite alias \"" + alias + "\" for \"" + name +
                         "\" is taken or names no sprite; it is not added");
        return;
    }
    _aliases[alias] = name;
}

const Sprite* SpriteLibrary::Lookup(const std::string& name) const {
    const auto alias = _aliases.find(name);
    const auto it = _sprites.find(alias == _aliases.end() ? name : alias->second);
    return it == _sprites.end() ? nullptr : it->second.get();
}

const Sprite* SpriteLibrary::Find(const std::string& name) const {
    const Sprite* sprite = Lookup(name);
    if (!sprite) DebugCheck::Fail("no sprite is defined as \"" + name + "\"");
    return sprite;
}

bool SpriteLibrary::Contains(const std::string& name) const {
    return Lookup(name) != nullptr;
}

std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : _sprites) out.push_back(name);
    return out;
}

} // namespace engine
