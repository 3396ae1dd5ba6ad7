#include "platform/render/SpriteLibrary.h"

#include "platform/DebugCheck.h"
#include "platform/Log.h"
#include "platform/render/DistanceField.h"
#include "platform/render/PixelImage.h"
#include "platform/render/TextureArray.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Space around each picture, filled with its edge, so that filtering never mixes neighbours.
constexpr int kPadding = 4;

// The picture as the card takes it (premultiplied, eight bits a channel, rows from the bottom up) with
// its edge texels repeated into the padding, so that filtering at a picture's edge (and in the smaller
// copies) reads the picture's own colour instead of the empty gap.
std::vector<uint8_t> Framed(const PixelImage& picture) {
    const std::vector<uint8_t> bytes = picture.ToRgba8(true, false);
    const int w = picture.width(), h = picture.height(), framedWidth = w + 2 * kPadding;
    std::vector<uint8_t> out(static_cast<size_t>(framedWidth) * (h + 2 * kPadding) * 4);
    for (int y = 0; y < h + 2 * kPadding; ++y) {
        const uint8_t* from = &bytes[static_cast<size_t>(std::clamp(y - kPadding, 0, h - 1)) * w * 4];
        uint8_t* to = &out[static_cast<size_t>(y) * framedWidth * 4];
        for (int x = 0; x < kPadding; ++x) {
            std::copy_n(from, 4, to + x * 4);
            std::copy_n(from + (w - 1) * 4, 4, to + (kPadding + w + x) * 4);
        }
        std::copy_n(from, static_cast<size_t>(w) * 4, to + kPadding * 4);
    }
    return out;
}

// The next smaller copy of the lowest `rows` rows of a level `width` texels wide: every texel the mean
// of the four under it, a missing odd row counting as clear.
std::vector<uint8_t> Halved(const std::vector<uint8_t>& level, int width, int rows) {
    const int smaller = width / 2, smallerRows = (rows + 1) / 2;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> next(static_cast<size_t>(smaller) * smallerRows * 4);
    for (int y = 0; y < smallerRows; ++y) {
        const uint8_t* low = &level[2 * y * rowBytes];
        const uint8_t* high = 2 * y + 1 < rows ? low + rowBytes : nullptr;
        uint8_t* to = &next[static_cast<size_t>(y) * smaller * 4];
        for (int i = 0; i < smaller * 4; ++i) {
            const int x = i / 4 * 8 + i % 4;
            const int sum = low[x] + low[x + 4] + (high ? high[x] + high[x + 4] : 0);
            to[i] = static_cast<uint8_t>((sum + 2) / 4);
        }
    }
    return next;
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

// A picture to pack: `width` by `height` texels without its frame, placed by `Pack`.
struct SpriteLibrary::Painted {
    Sprite* sprite;
    int width = 0, height = 0;
    // The sprite's distance picture rather than its own.
    bool outline = false;
    size_t definition = 0;
};

// Pictures painted together: their definitions, where each goes, and the layers it takes.
struct SpriteLibrary::Batch {
    std::vector<Definition> definitions;
    std::vector<Painted> pictures;
    std::vector<std::vector<Place>> layers;
    std::vector<int> layerIds;
    // The row each layer's pictures start from.
    std::vector<int> firstRows;
};

// What painting a batch gives: which definitions were painted at another size than defined, and each
// layer's level 0 (as far up as its pictures reach) and smaller copies.
struct SpriteLibrary::Painting {
    std::vector<bool> wrongSize;
    std::vector<std::vector<std::vector<uint8_t>>> levels;
};

struct SpriteLibrary::Background {
    Batch batch;
    // Last, so that it is waited for before the batch it reads goes.
    std::future<Painting> painting;
};

namespace {

bool FitsALayer(int width, int height) {
    return std::max(width, height) + 2 * kPadding <= TextureArray::kLayerSize;
}

bool HasOutline(const SpriteLibrary::Definition& d) {
    const int reach = Sprite::kOutlineReach;
    return d.outlined && FitsALayer(d.pixelWidth + 2 * reach, d.pixelHeight + 2 * reach);
}

// A painted picture and its distance picture, framed; `wrongSize` when it came at another size than defined.
struct PaintedPair {
    bool wrongSize = false;
    std::vector<uint8_t> picture, outline;
};

PaintedPair PaintAndFrame(const SpriteLibrary::Definition& d) {
    const PixelImage picture = d.paint ? d.paint() : PixelImage(d.pixelWidth, d.pixelHeight, Color::White());
    if (picture.width() != d.pixelWidth || picture.height() != d.pixelHeight) return {true, {}, {}};
    PaintedPair out;
    if (picture.empty()) return out;
    out.picture = Framed(picture);
    if (HasOutline(d)) out.outline = Framed(DistanceField(picture, Sprite::kOutlineReach));
    return out;
}

} // namespace

void SpriteLibrary::Build(TextureArray* pages) {
    if (!pages) {
        _pending.clear();
        return;
    }
    if (_background && _background->painting.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        FinishBackground(*pages);
    if (_pending.empty()) return;
    std::vector<Definition> now, later;
    for (Definition& d : _pending) (d.background ? later : now).push_back(std::move(d));
    _pending.clear();
    // One batch paints in the background at a time.
    if (!later.empty()) FinishBackground(*pages);
    Batch batch = Prepare(std::move(now), *pages, true);
    if (!later.empty()) {
        _background = std::make_unique<Background>();
        _background->batch = Prepare(std::move(later), *pages, false);
    }
    // Places follow from the sizes alone, so the card's storage (which costs in proportion to its size)
    // is made while the pictures paint; those for the background start once the others are done.
    std::future<Painting> painting = std::async(std::launch::async, Paint, std::cref(batch));
    pages->MakeStorage();
    Finish(batch, painting.get(), *pages);
    if (_background)
        _background->painting = std::async(std::launch::async, Paint, std::cref(_background->batch));
}

int SpriteLibrary::firstWaitingLayer() const {
    return _background && !_background->batch.layerIds.empty() ? _background->batch.layerIds.front()
                                                               : std::numeric_limits<int>::max();
}

void SpriteLibrary::FinishBackground(TextureArray& pages) {
    if (!_background) return;
    const std::unique_ptr<Background> done = std::move(_background);
    Finish(done->batch, done->painting.get(), pages);
}

// Sizes the pictures, packs them and gives them their places and layers, before any is painted.
SpriteLibrary::Batch SpriteLibrary::Prepare(std::vector<Definition> definitions, TextureArray& pages,
                                            bool mayShare) {
    Batch batch;
    batch.definitions = std::move(definitions);
    const int reach = Sprite::kOutlineReach;
    for (size_t i = 0; i < batch.definitions.size(); ++i) {
        const Definition& d = batch.definitions[i];
        if (!FitsALayer(d.pixelWidth, d.pixelHeight)) {
            Log::Warning("sprite " + d.name + " is larger than a texture layer; it is drawn plain");
            continue;
        }
        Sprite* sprite = _sprites[d.name].get();
        if (HasOutline(d))
            batch.pictures.push_back({sprite, d.pixelWidth + 2 * reach, d.pixelHeight + 2 * reach, true, i});
        batch.pictures.push_back({sprite, d.pixelWidth, d.pixelHeight, false, i});
    }
    std::stable_sort(batch.pictures.begin(), batch.pictures.end(),
                     [](const Painted& a, const Painted& b) { return a.height > b.height; });
    // A shared layer is never waited for, so pictures painted in the background keep to their own.
    const bool share = mayShare && _shared.layer >= 0 && !batch.pictures.empty();
    batch.layers = Pack(batch.pictures, share ? _shared.firstRow : 0);
    constexpr float s = 1.0f / static_cast<float>(TextureArray::kLayerSize);
    for (const std::vector<Place>& placed : batch.layers) {
        const bool shared = share && batch.layerIds.empty();
        const int layer = shared ? _shared.layer : pages.AddLayer();
        batch.layerIds.push_back(layer);
        batch.firstRows.push_back(shared ? _shared.firstRow : 0);
        for (const Place& place : placed) {
            const Painted& picture = batch.pictures[place.picture];
            const Rect uv{static_cast<float>(place.x) * s, static_cast<float>(place.y) * s,
                          static_cast<float>(picture.width) * s, static_cast<float>(picture.height) * s};
            (picture.outline ? picture.sprite->outlineLayer : picture.sprite->layer) = layer;
            (picture.outline ? picture.sprite->outlineUv : picture.sprite->uv) = uv;
        }
    }
    if (share) _shared = {};
    return batch;
}

// Every picture paints on its own, so they paint (and are framed for the card) side by side, and the
// layers are put together side by side after. Touches nothing but the batch, which it only reads.
SpriteLibrary::Painting SpriteLibrary::Paint(const Batch& batch) {
    std::vector<std::future<PaintedPair>> painting;
    for (const Definition& d : batch.definitions)
        painting.push_back(std::async(std::launch::async, [&d] {
            return FitsALayer(d.pixelWidth, d.pixelHeight) ? PaintAndFrame(d) : PaintedPair{};
        }));
    std::vector<PaintedPair> painted;
    Painting out;
    for (auto& p : painting) {
        painted.push_back(p.get());
        out.wrongSize.push_back(painted.back().wrongSize);
    }
    std::vector<const std::vector<uint8_t>*> framed;
    for (const Painted& p : batch.pictures)
        framed.push_back(p.outline ? &painted[p.definition].outline : &painted[p.definition].picture);
    std::vector<std::future<std::vector<std::vector<uint8_t>>>> layers;
    for (size_t l = 0; l < batch.layers.size(); ++l)
        layers.push_back(std::async(std::launch::async, [&batch, l, &framed] {
            return LevelsOf(batch.pictures, batch.layers[l], batch.firstRows[l], framed);
        }));
    for (auto& l : layers) out.levels.push_back(l.get());
    return out;
}

// A layer's level 0 from `firstRow` up, put together as far up as its pictures reach, and each smaller
// copy of it that stays clear of the rows below (while `firstRow` still halves evenly).
std::vector<std::vector<uint8_t>>
SpriteLibrary::LevelsOf(const std::vector<Painted>& pictures, const std::vector<Place>& placed, int firstRow,
                        const std::vector<const std::vector<uint8_t>*>& framed) {
    constexpr int kSize = TextureArray::kLayerSize;
    int top = firstRow;
    for (const Place& place : placed)
        if (!framed[place.picture]->empty())
            top = std::max(top, place.y + pictures[place.picture].height + kPadding);
    std::vector<std::vector<uint8_t>> levels;
    int rows = top - firstRow;
    std::vector<uint8_t> level(static_cast<size_t>(kSize) * rows * 4, 0);
    for (const Place& place : placed) {
        const Painted& picture = pictures[place.picture];
        const std::vector<uint8_t>& bytes = *framed[place.picture];
        const size_t row = static_cast<size_t>(picture.width + 2 * kPadding) * 4;
        for (int r = 0; !bytes.empty() && r < picture.height + 2 * kPadding; ++r)
            std::copy_n(
                &bytes[r * row], row,
                &level[(static_cast<size_t>(place.y - kPadding - firstRow + r) * kSize + place.x - kPadding) *
                       4]);
    }
    int width = kSize;
    for (int l = 0; l < TextureArray::kLevels && rows > 0 && (firstRow >> l) << l == firstRow; ++l) {
        if (l > 0) {
            level = Halved(level, width, rows);
            width /= 2;
            rows = (rows + 1) / 2;
        }
        levels.push_back(level);
    }
    return levels;
}

// Sends the layers to the card; a picture that failed is drawn plain.
void SpriteLibrary::Finish(const Batch& batch, const Painting& painting, TextureArray& pages) {
    for (size_t i = 0; i < batch.definitions.size(); ++i)
        if (painting.wrongSize[i])
            Log::Warning("sprite " + batch.definitions[i].name +
                         " was painted at another size than defined; it is drawn plain");
    for (const Painted& picture : batch.pictures) {
        const Definition& d = batch.definitions[picture.definition];
        if (!painting.wrongSize[picture.definition] && d.pixelWidth > 0 && d.pixelHeight > 0) continue;
        (picture.outline ? picture.sprite->outlineLayer : picture.sprite->layer) = -1;
        (picture.outline ? picture.sprite->outlineUv : picture.sprite->uv) = Rect{0, 0, 1, 1};
    }
    // Every row of a level from the layer's first row up is sent or cleared, nothing below it.
    for (size_t l = 0; l < batch.layers.size(); ++l) {
        const auto& levels = painting.levels[l];
        int rows = levels.empty() ? 0 : static_cast<int>(levels[0].size() / (TextureArray::kLayerSize * 4));
        for (int level = 0; level < TextureArray::kLevels; ++level, rows = (rows + 1) / 2) {
            const int first = batch.firstRows[l] >> level;
            const bool sent = level < static_cast<int>(levels.size());
            if (sent) pages.UploadRows(batch.layerIds[l], level, levels[level].data(), first, rows);
            pages.ClearRows(batch.layerIds[l], level, sent ? first + rows : first);
        }
    }
}

// Shelf packing, tallest pictures first: rows of pictures, a new row when one is full, and what does not
// fit above the last row goes to the next layer.
std::vector<std::vector<SpriteLibrary::Place>> SpriteLibrary::Pack(const std::vector<Painted>& pictures,
                                                                   int firstRow) {
    constexpr int kSize = TextureArray::kLayerSize;
    std::vector<size_t> left(pictures.size());
    for (size_t i = 0; i < left.size(); ++i) left[i] = i;
    std::vector<std::vector<Place>> layers;
    while (!left.empty()) {
        std::vector<Place>& placed = layers.emplace_back();
        std::vector<size_t> later;
        int x = kPadding, y = (layers.size() == 1 ? firstRow : 0) + kPadding, rowHeight = 0;
        for (const size_t i : left) {
            const int w = pictures[i].width, h = pictures[i].height;
            if (x + w + kPadding > kSize) {
                x = kPadding;
                y += rowHeight + 2 * kPadding;
                rowHeight = 0;
            }
            if (y + h + kPadding > kSize) {
                later.push_back(i);
                continue;
            }
            placed.push_back({i, x, y});
            x += w + 2 * kPadding;
            rowHeight = std::max(rowHeight, h);
        }
        left = std::move(later);
    }
    return layers;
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
