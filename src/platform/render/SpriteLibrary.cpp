#include "platform/render/SpriteLibrary.h"

#include "platform/DebugCheck.h"
#include "platform/Log.h"
#include "platform/render/DistanceField.h"
#include "platform/render/PixelImage.h"
#include "platform/render/TextureArray.h"

#include <algorithm>
#include <cstdint>
#include <future>
#include <vector>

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

// Level 0's lowest `rows` rows (RGBA, premultiplied, the layer's whole width) and each smaller copy of
// them, every texel the mean of the four under it; the rows above stay clear.
void UploadWithSmallerCopies(TextureArray& pages, int layer, std::vector<uint8_t> level, int rows) {
    int width = TextureArray::kLayerSize;
    for (int l = 0; l < TextureArray::kLevels && rows > 0; ++l) {
        if (l > 0) {
            const int smaller = width / 2, smallerRows = (rows + 1) / 2;
            std::vector<uint8_t> next(static_cast<size_t>(smaller) * smallerRows * 4);
            for (int y = 0; y < smallerRows; ++y)
                for (int x = 0; x < smaller; ++x)
                    for (int c = 0; c < 4; ++c) {
                        const auto at = [&](int yy, int xx) {
                            return yy < rows ? level[(static_cast<size_t>(yy) * width + xx) * 4 + c] : 0;
                        };
                        next[(static_cast<size_t>(y) * smaller + x) * 4 + c] =
                            static_cast<uint8_t>((at(2 * y, 2 * x) + at(2 * y, 2 * x + 1) +
                                                  at(2 * y + 1, 2 * x) + at(2 * y + 1, 2 * x + 1) + 2) /
                                                 4);
                    }
            level = std::move(next);
            width = smaller;
            rows = smallerRows;
        }
        pages.UploadRows(layer, l, level.data(), rows);
    }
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
    // Painting is most of a start-up's work, and every picture paints on its own, so they paint
    // side by side; the library is touched only here, after every painter is done.
    std::vector<std::future<PixelImage>> painting;
    for (const Definition& d : _pending)
        painting.push_back(std::async(std::launch::async, [&d, fits]() {
            if (!fits(d.pixelWidth, d.pixelHeight)) return PixelImage();
            return d.paint ? d.paint() : PixelImage(d.pixelWidth, d.pixelHeight, Color::White());
        }));
    std::vector<std::future<PixelImage>> outlining(_pending.size());
    std::vector<PixelImage> painted(_pending.size());
    for (size_t i = 0; i < _pending.size(); ++i) {
        const Definition& d = _pending[i];
        painted[i] = painting[i].get();
        if (!fits(d.pixelWidth, d.pixelHeight)) {
            Log::Warning("sprite " + d.name + " is larger than a texture layer; it is drawn plain");
            continue;
        }
        if (painted[i].width() != d.pixelWidth || painted[i].height() != d.pixelHeight) {
            Log::Warning("sprite " + d.name + " was painted at another size than defined; it is drawn plain");
            painted[i] = PixelImage();
            continue;
        }
        if (d.outlined &&
            fits(d.pixelWidth + 2 * Sprite::kOutlineReach, d.pixelHeight + 2 * Sprite::kOutlineReach))
            outlining[i] = std::async(std::launch::async, [picture = &painted[i]] {
                return DistanceField(*picture, Sprite::kOutlineReach);
            });
    }
    std::vector<Painted> pictures;
    for (size_t i = 0; i < _pending.size(); ++i) {
        if (painted[i].empty()) continue;
        Sprite* sprite = _sprites[_pending[i].name].get();
        if (outlining[i].valid()) pictures.push_back({sprite, outlining[i].get(), true});
        pictures.push_back({sprite, std::move(painted[i]), false});
    }
    _pending.clear();
    std::stable_sort(pictures.begin(), pictures.end(), [](const Painted& a, const Painted& b) {
        return a.picture.height() > b.picture.height();
    });
    while (!pictures.empty()) PackLayer(pictures, *pages);
}

// Shelf packing, tallest pictures first: rows of pictures, a new row when one is full. The layer is
// put together here and sent with its smaller copies, only as far up as pictures reach.
void SpriteLibrary::PackLayer(std::vector<Painted>& pictures, TextureArray& pages) {
    constexpr int kSize = TextureArray::kLayerSize;
    struct Place {
        Painted* picture;
        int x, y;
    };
    std::vector<Place> placed;
    int x = kPadding, y = kPadding, rowHeight = 0, top = 0;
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
        placed.push_back({&p, x, y});
        top = std::max(top, y + h + kPadding);
        x += w + 2 * kPadding;
        rowHeight = std::max(rowHeight, h);
    }
    const int layer = pages.AddLayer();
    std::vector<uint8_t> level(static_cast<size_t>(kSize) * top * 4, 0);
    for (const Place& place : placed) {
        const PixelImage framed = Extruded(place.picture->picture);
        const auto bytes = framed.ToRgba8(true, false);
        const size_t row = static_cast<size_t>(framed.width()) * 4;
        for (int r = 0; r < framed.height(); ++r)
            std::copy_n(
                &bytes[r * row], row,
                &level[(static_cast<size_t>(place.y - kPadding + r) * kSize + place.x - kPadding) * 4]);
        const float s = 1.0f / static_cast<float>(kSize);
        const Rect uv{static_cast<float>(place.x) * s, static_cast<float>(place.y) * s,
                      static_cast<float>(place.picture->picture.width()) * s,
                      static_cast<float>(place.picture->picture.height()) * s};
        Sprite& sprite = *place.picture->sprite;
        if (place.picture->outline) {
            sprite.outlineLayer = layer;
            sprite.outlineUv = uv;
        } else {
            sprite.layer = layer;
            sprite.uv = uv;
        }
    }
    UploadWithSmallerCopies(pages, layer, std::move(level), top);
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
