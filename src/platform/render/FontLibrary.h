#pragma once

#include "platform/Math.h"
#include "platform/render/Rect.h"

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
class Texture;
enum class TextAlignment;

// Text through SDL2_ttf. Glyphs are drawn once per size into a coverage atlas on the card and reused.
// Sizes are rounded to a few steps and the quads scaled, so animated text does not fill the atlas.
class FontLibrary {
public:
    // Opens both files; on failure `error` names the path and the library's reason, and text is
    // measured by estimate and not drawn.
    FontLibrary(const std::filesystem::path& regular, const std::filesystem::path& bold, bool onDevice,
                std::string& error);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool ok() const { return _ok; }
    Vec2 Measure(std::string_view text, float pixelSize, bool bold);
    // Adds the glyph quads of `text` to `batch`; see Renderer::DrawText for the anchor.
    void Draw(SpriteBatch& batch, std::string_view text, Vec2 anchor, float pixelSize, Color color,
              TextAlignment align, bool bold);
    // Sends the glyphs added since the last call to the card.
    void UploadNewGlyphs();
    // Starts the atlas afresh when it filled up in the last frame.
    void BeginFrame();

    static constexpr int kAtlasSize = 2048;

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

    std::filesystem::path _paths[2];
    bool _ok = false;
    bool _onDevice = false;
    bool _atlasFull = false;
    std::map<std::pair<int, bool>, SizedFont> _fonts;
    std::map<std::tuple<char32_t, int, bool>, Glyph> _glyphs;
    Glyph _unplaced;
    std::unique_ptr<Texture> _atlas;
    std::vector<uint8_t> _atlasPixels;
    // Shelf packing: the current row's top and height, and the pen on it.
    int _shelfY = 1;
    int _shelfHeight = 0;
    int _penX = 1;
    // Rows changed since the last upload.
    int _dirtyTop = -1;
    int _dirtyBottom = -1;
};

} // namespace engine
