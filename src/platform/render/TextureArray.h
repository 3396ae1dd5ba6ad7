#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Every picture the renderer draws from, as square layers of one array texture on the card: a frame
// binds it once and each fragment fetches once, whatever mix of sprites and glyphs its quads show.
// Without a device only the layer count is kept.
class TextureArray {
public:
    static constexpr int kLayerSize = 2048;
    // Level 0 and its smaller copies, down to one texel.
    static constexpr int kLevels = 12;

    explicit TextureArray(bool onDevice);
    ~TextureArray();
    TextureArray(const TextureArray&) = delete;
    TextureArray& operator=(const TextureArray&) = delete;

    // A new layer; the card's storage grows (keeping what the others hold) when the layer is first
    // written to, so a layer is never drawn from before that. What it holds is undefined until its
    // user writes or clears it.
    int AddLayer();
    // Makes the card's storage for every layer added so far now, rather than when a layer is first
    // written to, so that its cost can overlap other work.
    void MakeStorage();
    int layerCount() const { return _layers; }
    // The texture; its storage is made here only when none has been yet.
    uint32_t id();

    // `rows` rows of `level` of `layer` from `firstRow` up, RGBA, premultiplied, the level's whole width.
    void UploadRows(int layer, int level, const uint8_t* pixels, int firstRow, int rows);
    // Coverage as white of that alpha: rows `top` to `bottom` of `pixels`, one byte a texel, the lowest
    // rows of `level` (kLayerSize >> level texels wide).
    void UploadCoverage(int layer, int level, const uint8_t* pixels, int top, int bottom);
    // Clears `level` of `layer` to transparent from `firstRow` up.
    void ClearRows(int layer, int level, int firstRow);
    // What the card holds in `level` of every layer of its storage, layer after layer (for checks).
    std::vector<uint8_t> Read(int level);

private:
    // Grows the storage to every layer added so far when `layer` is not in it yet.
    void Reach(int layer);
    void Allocate(int capacity);

    bool _onDevice;
    uint32_t _id = 0;
    uint32_t _framebuffer = 0;
    // Transparent rows that clears are sent from, kept for the next clear.
    static constexpr int kClearBandRows = 64;
    std::vector<uint8_t> _clear;
    int _layers = 0;
    int _capacity = 0;
};

} // namespace engine
