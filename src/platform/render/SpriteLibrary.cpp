// Longer than most: defining, painting on the pool, framing, cooking and uploading all work on the one
// queue of pending batches and its layers, and a split would hand that queue between files.

#include "platform/render/SpriteLibrary.h"

#include "platform/DebugCheck.h"
#include "platform/Log.h"
#include "platform/WorkerPool.h"
#include "platform/render/DistanceField.h"
#include "platform/render/PixelImage.h"
#include "platform/render/TextureArray.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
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

// Rows of the next smaller copies are worked out a band of this many rows of level 0 at a time:
// each band's copies need only its own rows, down to the copy where it is one row high.
constexpr int kBandLevels = 6;
constexpr int kBandRows = 1 << kBandLevels;
// Rows of a level sent to the card at a time: a megabyte of level 0.
constexpr int kSendBandRows = 128;

// Stands in for the missing odd row at the top of a level.
constexpr std::array<uint8_t, TextureArray::kLayerSize * 4> kClearRow{};

// Rows `from` to `to` of the next smaller copy of `level`, `width` texels wide and `rows` high: every
// texel the mean of the four under it, a missing odd row counting as clear.
void HalveRows(const uint8_t* level, int width, int rows, uint8_t* smaller, int from, int to) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = from; y < to; ++y) {
        const uint8_t* low = level + 2 * y * rowBytes;
        const uint8_t* high = 2 * y + 1 < rows ? low + rowBytes : kClearRow.data();
        uint8_t* out = smaller + y * rowBytes / 2;
        // Channel by channel in plain index order, which the compiler turns into vector instructions.
        for (size_t x = 0; x < rowBytes / 2; x += 4)
            for (size_t c = 0; c < 4; ++c) {
                const size_t i = 2 * x + c;
                out[x + c] = static_cast<uint8_t>((low[i] + low[i + 4] + high[i] + high[i + 4] + 2) / 4);
            }
    }
}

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

// What a picture is cooked as, to find it again.
CookedArt::Picture Key(const SpriteLibrary::Definition& d) {
    return {d.name, d.pixelWidth, d.pixelHeight, d.outlined, d.recipe};
}

// The painting runs on a copy of the definition, which may move while it does.
std::shared_future<PaintedPair> StartPainting(const SpriteLibrary::Definition& d) {
    return WorkerPool::Shared()
        .Submit([d] { return FitsALayer(d.pixelWidth, d.pixelHeight) ? PaintAndFrame(d) : PaintedPair{}; })
        .share();
}

} // namespace

struct SpriteLibrary::Pending {
    Definition definition;
    // Not valid until its painting starts.
    std::shared_future<PaintedPair> painted;
};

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
    // Each definition's painting, by its place in `definitions`.
    std::vector<std::shared_future<PaintedPair>> painted;
    std::vector<Painted> pictures;
    std::vector<std::vector<Place>> layers;
    std::vector<int> layerIds;
    // The row each layer's pictures start from.
    std::vector<int> firstRows;
};

// A level of a layer: its rows from the layer's first row up, as far as its pictures reach; painted
// into storage of its own or cooked.
struct SpriteLibrary::Level {
    std::unique_ptr<uint8_t[]> painted;
    const uint8_t* texels = nullptr;
    int rows = 0;
};

// What painting a batch gives: which definitions were painted at another size than defined, and each
// layer's level 0 (as far up as its pictures reach) and smaller copies.
struct SpriteLibrary::Painting {
    std::vector<bool> wrongSize;
    std::vector<std::vector<Level>> levels;
};

struct SpriteLibrary::Background {
    Batch batch;
    // The cooked batch it is sent from, if it is.
    const CookedArt::Batch* cooked = nullptr;
    // Last, so that it is waited for before the batch it reads goes.
    std::future<Painting> painting;
};

SpriteLibrary::SpriteLibrary() {
    auto white = std::make_unique<Sprite>();
    white->name = "white";
    white->pixelWidth = 1;
    white->pixelHeight = 1;
    _white = white.get();
    _sprites["white"] = std::move(white);
}

SpriteLibrary::~SpriteLibrary() {
    // The background painting reads the batch kept here.
    if (_background && _background->painting.valid()) _background->painting.wait();
}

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
    Pending& pending = _pending.emplace_back();
    pending.definition = std::move(definition);
    if (_paintWhenDefined && !pending.definition.background &&
        !(_cooked && _cooked->Holds(Key(pending.definition))))
        pending.painted = StartPainting(pending.definition);
    return sprite;
}

std::string SpriteLibrary::Recipe(const std::vector<float>& numbers) {
    std::string out;
    char text[32];
    for (const float n : numbers) {
        std::snprintf(text, sizeof text, "%a", static_cast<double>(n));
        out += (out.empty() ? "" : " ") + std::string(text);
    }
    return out;
}

void SpriteLibrary::UseCooked(std::unique_ptr<CookedArt> cooked) {
    _cooked = std::move(cooked);
}

void SpriteLibrary::Split(std::vector<Pending>& now, std::vector<Pending>& later) {
    for (Pending& p : _pending) (p.definition.background ? later : now).push_back(std::move(p));
    _pending.clear();
}

void SpriteLibrary::Build(TextureArray* pages) {
    if (!pages) {
        _pending.clear();
        return;
    }
    if (_pending.empty()) return;
    std::vector<Pending> now, later;
    Split(now, later);
    // One batch paints in the background at a time.
    if (!later.empty()) FinishBackground(*pages);
    const CookedArt::Batch* cooked = CookedFor(now, true);
    Batch batch = Prepare(std::move(now), *pages, true, cooked != nullptr);
    if (cooked) {
        pages->MakeStorage();
        Finish(batch, FromCooked(*cooked), *pages);
        _cooked->Release(*cooked);
    } else {
        // Places follow from the sizes alone, so the card's storage for these layers (which costs in
        // proportion to its size) is made while the pictures paint and are put together.
        std::future<Painting> painting = WorkerPool::Shared().Submit([&batch] { return Paint(batch); });
        pages->MakeStorage();
        Finish(batch, WorkerPool::Shared().Await(painting), *pages);
    }
    if (later.empty()) return;
    // Their layers come after the storage just made, so they take none until a frame shows them.
    _background = std::make_unique<Background>();
    const CookedArt::Batch* cookedLater = CookedFor(later, false);
    _background->batch = Prepare(std::move(later), *pages, false, cookedLater != nullptr);
    if (cookedLater) {
        _background->cooked = cookedLater;
        std::promise<Painting> ready;
        ready.set_value(FromCooked(*cookedLater));
        _background->painting = ready.get_future();
    } else {
        _background->painting =
            WorkerPool::Shared().Submit([&batch = _background->batch] { return Paint(batch); });
    }
}

bool SpriteLibrary::Cook(const std::filesystem::path& folder, std::string& error) {
    std::vector<Pending> now, later;
    Split(now, later);
    TextureArray pages(false);
    std::vector<CookedArt::Batch> cooked;
    // Held until written: the cooked batches point into them.
    std::vector<Painting> paintings;
    for (const bool first : {true, false}) {
        std::vector<Pending>& pending = first ? now : later;
        if (pending.empty()) continue;
        CookedArt::Batch& out = cooked.emplace_back();
        out.firstRow = FirstRow(first);
        for (const Pending& p : pending) out.pictures.push_back(Key(p.definition));
        const Batch batch = Prepare(std::move(pending), pages, first, false);
        Painting& painting = paintings.emplace_back(Paint(batch));
        for (size_t i = 0; i < batch.definitions.size(); ++i)
            if (painting.wrongSize[i]) {
                error = "sprite " + batch.definitions[i].name + " is painted at another size than defined";
                return false;
            }
        for (const std::vector<Level>& levels : painting.levels) {
            std::vector<CookedArt::Level>& layer = out.layers.emplace_back();
            for (const Level& level : levels) layer.push_back({level.texels, level.rows});
        }
    }
    return CookedArt::Write(folder, cooked, error);
}

int SpriteLibrary::FirstRow(bool mayShare) const {
    return mayShare && _shared.layer >= 0 ? _shared.firstRow : 0;
}

const CookedArt::Batch* SpriteLibrary::CookedFor(const std::vector<Pending>& pending, bool mayShare) const {
    if (!_cooked || pending.empty()) return nullptr;
    std::vector<CookedArt::Picture> pictures;
    for (const Pending& p : pending) pictures.push_back(Key(p.definition));
    const CookedArt::Batch* found = _cooked->Find(FirstRow(mayShare), pictures);
    const std::string count = std::to_string(pictures.size()) + " pictures";
    Log::Info(found ? count + " sent as cooked at build time"
                    : count + " painted: they are not the pictures cooked at build time");
    return found;
}

SpriteLibrary::Painting SpriteLibrary::FromCooked(const CookedArt::Batch& cooked) {
    Painting out;
    out.wrongSize.assign(cooked.pictures.size(), false);
    for (const std::vector<CookedArt::Level>& layer : cooked.layers) {
        std::vector<Level>& levels = out.levels.emplace_back();
        for (const CookedArt::Level& level : layer) levels.push_back({nullptr, level.texels, level.rows});
    }
    return out;
}

int SpriteLibrary::firstWaitingLayer() const {
    return _background && !_background->batch.layerIds.empty() ? _background->batch.layerIds.front()
                                                               : std::numeric_limits<int>::max();
}

void SpriteLibrary::FinishBackground(TextureArray& pages) {
    if (!_background) return;
    const std::unique_ptr<Background> done = std::move(_background);
    Finish(done->batch, WorkerPool::Shared().Await(done->painting), pages);
    if (done->cooked) _cooked->Release(*done->cooked);
}

// Sizes the pictures, packs them and gives them their places and layers, before any is painted.
SpriteLibrary::Batch SpriteLibrary::Prepare(std::vector<Pending> pending, TextureArray& pages, bool mayShare,
                                            bool cooked) {
    Batch batch;
    for (Pending& p : pending) {
        if (!cooked)
            batch.painted.push_back(p.painted.valid() ? std::move(p.painted) : StartPainting(p.definition));
        batch.definitions.push_back(std::move(p.definition));
    }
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

// Every picture paints on its own, side by side (see StartPainting), and the layers are put together
// side by side after. Touches nothing but the batch, which it only reads.
SpriteLibrary::Painting SpriteLibrary::Paint(const Batch& batch) {
    Painting out;
    WorkerPool& pool = WorkerPool::Shared();
    for (auto painted : batch.painted) out.wrongSize.push_back(pool.Await(painted).wrongSize);
    std::vector<const std::vector<uint8_t>*> framed;
    for (const Painted& p : batch.pictures) {
        const PaintedPair& painted = batch.painted[p.definition].get();
        framed.push_back(p.outline ? &painted.outline : &painted.picture);
    }
    out.levels.resize(batch.layers.size());
    pool.ForEach(batch.layers.size(), [&](size_t l) {
        out.levels[l] = LevelsOf(batch.pictures, batch.layers[l], batch.firstRows[l], framed);
    });
    return out;
}

// A layer's level 0 from `firstRow` up, put together as far up as its pictures reach, and each smaller
// copy of it that stays clear of the rows below (while `firstRow` still halves evenly). Bands of rows
// are put together and made smaller side by side.
std::vector<SpriteLibrary::Level>
SpriteLibrary::LevelsOf(const std::vector<Painted>& pictures, const std::vector<Place>& placed, int firstRow,
                        const std::vector<const std::vector<uint8_t>*>& framed) {
    constexpr int kSize = TextureArray::kLayerSize;
    int top = firstRow;
    for (const Place& place : placed)
        if (!framed[place.picture]->empty())
            top = std::max(top, place.y + pictures[place.picture].height + kPadding);
    std::vector<Level> levels;
    for (int l = 0, rows = top - firstRow;
         rows > 0 && l < TextureArray::kLevels && (firstRow >> l) << l == firstRow;
         ++l, rows = (rows + 1) / 2) {
        auto& level = levels.emplace_back();
        // Left unset: every byte is painted before it is read.
        level.painted.reset(new uint8_t[static_cast<size_t>(kSize >> l) * rows * 4]);
        level.texels = level.painted.get();
        level.rows = rows;
    }
    if (levels.empty()) return levels;
    const size_t bands = static_cast<size_t>((levels[0].rows + kBandRows - 1) / kBandRows);
    WorkerPool::Shared().ForEach(bands, [&](size_t band) {
        PutBandTogether(pictures, placed, firstRow, framed, static_cast<int>(band), levels);
    });
    for (size_t l = kBandLevels + 1; l < levels.size(); ++l)
        HalveRows(levels[l - 1].texels, kSize >> (l - 1), levels[l - 1].rows, levels[l].painted.get(), 0,
                  levels[l].rows);
    return levels;
}

// Rows `band` × kBandRows up of level 0 (clear where no picture is), and the rows of the smaller copies
// that only they make.
void SpriteLibrary::PutBandTogether(const std::vector<Painted>& pictures, const std::vector<Place>& placed,
                                    int firstRow, const std::vector<const std::vector<uint8_t>*>& framed,
                                    int band, std::vector<Level>& levels) {
    constexpr size_t kRowBytes = TextureArray::kLayerSize * 4;
    const int from = band * kBandRows, to = std::min(from + kBandRows, levels[0].rows);
    uint8_t* level = levels[0].painted.get();
    std::fill(level + from * kRowBytes, level + to * kRowBytes, 0);
    for (const Place& place : placed) {
        const std::vector<uint8_t>& bytes = *framed[place.picture];
        if (bytes.empty()) continue;
        const Painted& picture = pictures[place.picture];
        const size_t rowBytes = static_cast<size_t>(picture.width + 2 * kPadding) * 4;
        const int bottom = place.y - kPadding - firstRow, height = picture.height + 2 * kPadding;
        for (int r = std::max(from, bottom); r < std::min(to, bottom + height); ++r)
            std::copy_n(&bytes[(r - bottom) * rowBytes], rowBytes,
                        level + r * kRowBytes + static_cast<size_t>(place.x - kPadding) * 4);
    }
    for (size_t l = 1; l < levels.size() && l <= kBandLevels; ++l) {
        const int rows = kBandRows >> l;
        HalveRows(levels[l - 1].texels, TextureArray::kLayerSize >> (l - 1), levels[l - 1].rows,
                  levels[l].painted.get(), band * rows, std::min((band + 1) * rows, levels[l].rows));
    }
}

// Sends the layers to the card; a picture that failed is drawn plain.
void SpriteLibrary::Finish(const Batch& batch, const Painting& painting, TextureArray& pages) const {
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
        const std::vector<Level>& levels = painting.levels[l];
        for (int level = 0; level < TextureArray::kLevels; ++level) {
            const int first = batch.firstRows[l] >> level;
            const Level* sent = level < static_cast<int>(levels.size()) ? &levels[level] : nullptr;
            if (sent) Send(batch.layerIds[l], level, *sent, first, pages);
            pages.ClearRows(batch.layerIds[l], level, sent ? first + sent->rows : first);
        }
    }
}

// In bands, each band's pages of a cooked file given back once sent (the file's pages count in the
// game's memory as it is read, on top of the card's copy).
void SpriteLibrary::Send(int layer, int level, const Level& sent, int firstRow, TextureArray& pages) const {
    const size_t rowBytes = static_cast<size_t>(TextureArray::kLayerSize >> level) * 4;
    for (int row = 0; row < sent.rows; row += kSendBandRows) {
        const int rows = std::min(kSendBandRows, sent.rows - row);
        const uint8_t* texels = sent.texels + static_cast<size_t>(row) * rowBytes;
        pages.UploadRows(layer, level, texels, firstRow + row, rows);
        if (_cooked) _cooked->Sent(texels, static_cast<size_t>(rows) * rowBytes);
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
