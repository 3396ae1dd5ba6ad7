#pragma once

#include "platform/Math.h"
#include "platform/render/Rect.h"
#include "platform/render/TextureArray.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SpriteBatch;
enum class TextAlignment;
struct TextLayout;

// Text through SDL2_ttf. Glyphs are drawn once per size into a layer of the renderer's texture array
// and reused. Sizes are rounded to a few steps and the quads scaled, so animated text does not fill the
// atlas, and a text keeps its layout while it is only scaled.
class FontLibrary {
public:
    // Opens both files; on failure `error` names the path and the library's reason, and text is
    // measured by estimate and not drawn. Without `pages` (headless) no glyph is drawn.
    FontLibrary(const std::filesystem::path& regular, const std::filesystem::path& bold, TextureArray* pages,
                std::string& error);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool ok() const { return _ok; }
    Vec2 Measure(std::string_view text, float pixelSize, bool bold);
    // Lays `text` out into `layout` unless it already holds it at this size, style and wrapping width
    // (0: no wrapping); false when the text cannot be drawn.
    bool Layout(TextLayout& layout, std::string_view text, float pixelSize, bool bold, TextAlignment align,
                float wrapWidth);
    // Adds the glyph quads of `layout` to `batch`; see Renderer::DrawText for the anchor.
    void Draw(SpriteBatch& batch, const TextLayout& layout, Vec2 anchor, float pixelSize, Color color) const;
    // Sends the glyphs added since the last call to the card.
    void UploadNewGlyphs();
    // Starts the atlas afresh when it filled up in the last frame.
    void BeginFrame();

    // The atlas: the lowest rows of its layer, the whole width; the sprites have the rest.
    static constexpr int kAtlasSize = TextureArray::kLayerSize;
    static constexpr int kAtlasRows = 512;
    // The texture layer the atlas is on; -1 without a card.
    int layer() const { return _layer; }

private:
    struct Glyph {
        Rect uv;
        // Placement relative to the pen on the baseline, in pixels at the rasterised size.
        float left = 0;
        float top = 0;
        float width = 0;
        float height = 0;
        float advance = 0;
        bool drawable = false;
    };
    struct SizedFont {
        TTF_Font* font = nullptr;
        float ascent = 0;
        float lineSkip = 0;
    };

    enum class Raster { Ready, Missing, NoRoom };

    SizedFont* FontAt(int size, bool bold);
    const Glyph* GlyphFor(char32_t codepoint, int size, bool bold);
    Raster Rasterise(SizedFont& font, char32_t codepoint, Glyph& glyph);
    static int RasterSize(float pixelSize);
    void ShrinkRows(int level, int top, int bottom);

    std::filesystem::path _paths[2];
    // The files' bytes, which every size of a face reads from.
    std::string _files[2];
    bool _ok = false;
    TextureArray* _pages = nullptr;
    int _layer = -1;
    bool _atlasFull = false;
    // Starts at 1 so that a fresh layout is laid out; counts the atlas's restarts.
    uint64_t _generation = 1;
    std::map<std::pair<int, bool>, SizedFont> _fonts;
    std::map<std::tuple<char32_t, int, bool>, Glyph> _glyphs;
    Glyph _unplaced;
    // The atlas and its smaller copies, one byte of coverage a texel, as the card holds them.
    std::vector<std::vector<uint8_t>> _atlasLevels;
    // Shelf packing: the current row's top and height, and the pen on it.
    int _shelfY = 1;
    int _shelfHeight = 0;
    int _penX = 1;
    // Rows changed since the last upload.
    int _dirtyTop = -1;
    int _dirtyBottom = -1;
};

} // namespace engine
