#pragma once

#include "platform/render/CookedArt.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PixelImage;
class TextureArray;

// Sprites by name. Pictures are added as painters and drawn when the library is built, all packed into
// layers of the renderer's texture array so that a frame of many different pictures stays one draw.
// Headless libraries keep the sizes and paint nothing.
class SpriteLibrary {
public:
    struct Definition {
        std::string name;
        int pixelWidth = 0;
        int pixelHeight = 0;
        // Size drawn at scale 1, in world units.
        Vec2 size{1, 1};
        SpriteBorder border;
        std::function<PixelImage()> paint;
        TintMode tint = TintMode::Multiply;
        // Whether an outline may be drawn around it: such sprites get a distance picture too.
        bool outlined = false;
        // Painted in the background after the others are drawn, for pictures the first screens do not
        // show; they go to the card when a frame first shows one, which waits for them if need be.
        bool background = false;
        // What the picture is painted from besides its painter's code (the data it follows), so that a
        // picture cooked at build time stands in for it only when it was cooked from the same.
        std::string recipe = {};
    };

    // A recipe of the numbers a picture is painted from, written exactly.
    static std::string Recipe(const std::vector<float>& numbers);

    SpriteLibrary();
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The sprite exists at once with its size; its picture comes with the next Build. Names are the
    // program's own, so a second definition of a name is a fault (see DebugCheck) and the first stays.
    const Sprite& Define(Definition definition);
    // Pictures defined from now on (but those for the background) start painting at once, on threads
    // of their own, so that the work before the next Build overlaps theirs. For a library that will be
    // built with pages: one without them paints nothing.
    void PaintWhenDefined() { _paintWhenDefined = true; }
    // Pictures painted at build time: a batch whose pictures are defined just as they were cooked is sent
    // from there instead of being painted, and its pictures do not start painting when defined. Set
    // before the definitions.
    void UseCooked(std::unique_ptr<CookedArt> cooked);
    // For the build step that cooks the art: paints what is defined, in the batches the next Build would
    // make, and writes them into `folder`; false with `error` when a picture cannot be cooked.
    bool Cook(const std::filesystem::path& folder, std::string& error);
    // Paints the pictures defined since the last build (or waits for those painting) and packs them
    // into new layers of `pages`; those painted in the background go to layers of their own, sent when
    // a frame first needs them. Without pages nothing is painted: headless runs need only the sizes.
    void Build(TextureArray* pages);
    bool needsBuild() const { return !_pending.empty(); }
    // The first layer whose pictures are painted in the background and not yet sent (every layer past
    // it is too); the largest int when none is.
    int firstWaitingLayer() const;
    // Waits for the pictures painting in the background and sends them.
    void FinishBackground(TextureArray& pages);
    // The next pictures painted at once (not in the background) go first into `layer` from `firstRow`
    // up; below it another user keeps its own (the glyph atlas). A `firstRow` that is a power of two
    // keeps the two apart in the smaller copies too, down to a copy one row high.
    void ShareLayer(int layer, int firstRow) { _shared = {layer, firstRow}; }

    // Another name for a defined sprite, for data that names pictures its own way.
    void Alias(const std::string& alias, const std::string& name);
    // Null, after a fault naming it, when there is no such sprite; "white" always exists.
    const Sprite* Find(const std::string& name) const;
    // Quiet, for data read from files, which is checked before it is used.
    bool Contains(const std::string& name) const;
    const Sprite& white() const { return *_white; }
    std::vector<std::string> names() const;

private:
    struct Pending;
    struct Painted;
    struct Batch;
    struct Level;
    struct Painting;
    struct Background;
    // Where a picture (by its place in the list packed) goes on its layer.
    struct Place {
        size_t picture;
        int x, y;
    };
    // Unless `cooked`, the pictures start painting if they have not yet.
    Batch Prepare(std::vector<Pending> pending, TextureArray& pages, bool mayShare, bool cooked);
    // The row a batch's first layer starts from.
    int FirstRow(bool mayShare) const;
    // The cooked batch for exactly these pictures, or null.
    const CookedArt::Batch* CookedFor(const std::vector<Pending>& pending, bool mayShare) const;
    static Painting FromCooked(const CookedArt::Batch& cooked);
    // The two halves of Build's pictures: those sent at once and those painted in the background.
    void Split(std::vector<Pending>& now, std::vector<Pending>& later);
    // Shelf packing into layers; the first one's pictures start at `firstRow`.
    static std::vector<std::vector<Place>> Pack(const std::vector<Painted>& pictures, int firstRow);
    static Painting Paint(const Batch& batch);
    // `framed` holds each picture's bytes (by its place in `pictures`), framed; an empty one was not painted.
    static std::vector<Level> LevelsOf(const std::vector<Painted>& pictures, const std::vector<Place>& placed,
                                       int firstRow, const std::vector<const std::vector<uint8_t>*>& framed);
    static void PutBandTogether(const std::vector<Painted>& pictures, const std::vector<Place>& placed,
                                int firstRow, const std::vector<const std::vector<uint8_t>*>& framed,
                                int band, std::vector<Level>& levels);
    void Finish(const Batch& batch, const Painting& painting, TextureArray& pages) const;
    void Send(int layer, int level, const Level& sent, int firstRow, TextureArray& pages) const;
    const Sprite* Lookup(const std::string& name) const;

    std::vector<Pending> _pending;
    bool _paintWhenDefined = false;
    std::unique_ptr<Background> _background;
    std::unique_ptr<CookedArt> _cooked;
    struct SharedLayer {
        int layer = -1;
        int firstRow = 0;
    } _shared;
    std::map<std::string, std::unique_ptr<Sprite>> _sprites;
    std::map<std::string, std::string> _aliases;
    const Sprite* _white = nullptr;
};

} // namespace engine
