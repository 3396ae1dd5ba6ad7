/*
 * Turns UTF-8 text into textured quads through SDL_ttf. Layout splits and wraps a text, has each
 * glyph rasterised once per code point, size and weight into an atlas on one layer of the texture
 * array, and stores quads placed around the origin; Draw then scales and moves them to an anchor.
 * New glyphs exist only in memory until UploadNewGlyphs sends the changed rows. When the atlas
 * runs out of room, the next BeginFrame empties it and raises the generation, which makes each
 * older layout be rebuilt by its next Layout call.
 */
#include "platform/render/FontLibrary.h"

#include "platform/DataFile.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/TextAlignment.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextWrap.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// The size at which the constructor opens each face, to find out early whether its file is a
// usable font.
constexpr int kProbeSize = 32;
// Far above the faces the game uses (under 1 MiB), enough for a face with every CJK glyph.
constexpr size_t kLargestFont = size_t{64} << 20;
// Above this, glyphs are drawn at this size and scaled up.
constexpr int kLargestRaster = 192;

// Decodes UTF-8; a broken sequence reads as U+FFFD and decoding goes on with the next byte.
std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of bytes that follow: 110 means one, 1110 two,
        // 11110 three. Anything else above 0x7F cannot start a character and gives -1.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // Also catches a sequence cut off by the end of the text, before the loop below would read
        // past it.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: five, four or three of them for one, two or
        // three following bytes. For C3 A9 that is 3, and (3 << 6) | 0x29 gives U+00E9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((n >> 6) != 2) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        out.push_back(ok ? c : U'\uFFFD');
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

// Gives at least one line, so an empty text still has the height of one. Carriage returns are
// dropped, which makes CR LF a single break.
std::vector<std::vector<char32_t>> Lines(std::string_view text) {
    std::vector<std::vector<char32_t>> lines(1);
    for (const char32_t c : Decode(text)) {
        if (c == U'\n')
            lines.emplace_back();
        else if (c != U'\r')
            lines.back().push_back(c);
    }
    return lines;
}

} // namespace

// `pages` may be null: texts can then be measured but not laid out. _ok is set only after both
// faces have opened; on an earlier return `error` says why.
FontLibrary::FontLibrary(const std::filesystem::path& regular, const std::filesystem::path& bold,
                         TextureArray* pages, std::string& error)
    : _paths{regular, bold}, _pages(pages) {
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return;
    }
    for (const bool b : {false, true}) {
        // Read whole through the data-file checks: a pipe or a device in its place is refused, not
        // waited on, and every size opens from memory.
        auto read = DataFile::Read(_paths[b], kLargestFont);
        if (!read.bytes) {
            error = "the font file " + _paths[b].string() + " " + read.reason;
            return;
        }
        // The opened fonts go on reading from these bytes, so they must stay in place and
        // unchanged as long as any font is open.
        _files[b] = std::move(*read.bytes);
        if (!FontAt(kProbeSize, b)) {
            error = "cannot open the font " + _paths[b].string() + ": " + TTF_GetError();
            return;
        }
    }
    _ok = true;
    if (!_pages) return;
    _layer = _pages->AddLayer();
    // The first upload sends the whole atlas, clearing its rows of the layer.
    _dirtyTop = 0;
    _dirtyBottom = kAtlasRows;
    // The atlas and its smaller copies hold one coverage byte per texel and start out empty.
    for (int level = 0; level < TextureArray::kLevels; ++level) {
        const auto size = static_cast<size_t>(kAtlasSize >> level);
        _atlasLevels.emplace_back(size * static_cast<size_t>(kAtlasRows >> level), 0);
    }
}

// The fonts must be closed before TTF_Quit shuts the library down. Entries without a font are
// sizes that failed to open.
FontLibrary::~FontLibrary() {
    for (auto& [key, font] : _fonts)
        if (font.font) TTF_CloseFont(font.font);
    TTF_Quit();
}

// Rounds to ever coarser steps as the size grows, so nearby sizes share glyphs and save atlas
// room. Sizes up to 24 stay exact (but at least 4), then the steps are 2, 4 and 8: 50 becomes 52
// and 101 becomes 104. The callers make up the difference by scaling.
int FontLibrary::RasterSize(float pixelSize) {
    const int s = static_cast<int>(std::lround(pixelSize));
    if (s <= 24) return std::max(s, 4);
    if (s <= 48) return (s + 1) / 2 * 2;
    if (s <= 96) return (s + 2) / 4 * 4;
    return std::min((s + 4) / 8 * 8, kLargestRaster);
}

// A size that fails to open is remembered with a null font, so it is not tried again on every
// call.
FontLibrary::SizedFont* FontLibrary::FontAt(int size, bool bold) {
    const auto key = std::make_pair(size, bold);
    if (const auto it = _fonts.find(key); it != _fonts.end()) return it->second.font ? &it->second : nullptr;
    SizedFont f;
    const std::string& file = _files[bold];
    f.font = TTF_OpenFontRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, size);
    if (f.font) {
        f.ascent = static_cast<float>(TTF_FontAscent(f.font));
        f.lineSkip = static_cast<float>(TTF_FontLineSkip(f.font));
    }
    auto& slot = _fonts[key] = f;
    return slot.font ? &slot : nullptr;
}

// Ready does not promise ink: a space, or a glyph whose surface could not be made, comes back with
// an advance but not drawable. The advance is set before the atlas is tried, so it holds for
// NoRoom as well.
FontLibrary::Raster FontLibrary::Rasterise(SizedFont& font, char32_t codepoint, Glyph& glyph) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (!TTF_GlyphIsProvided32(font.font, codepoint) ||
        TTF_GlyphMetrics32(font.font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0)
        return Raster::Missing;
    glyph.advance = static_cast<float>(advance);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font.font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!surface) return Raster::Ready;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return Raster::Ready;
    Raster result = Raster::Ready;
    SDL_LockSurface(argb);
    const auto alphaAt = [&](int x, int y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    // The bounds start inside out, so x1 is still -1 after the scan when no texel has ink.
    int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        // One empty texel around each glyph keeps filtering from reaching its neighbours.
        const int w = x1 - x0 + 3, h = y1 - y0 + 3;
        // No width left on this shelf: open a new one above its tallest glyph, with a texel
        // between them.
        if (_penX + w + 1 > kAtlasSize) {
            _shelfY += _shelfHeight + 1;
            _shelfHeight = 0;
            _penX = 1;
        }
        // The atlas is not emptied here, because quads laid out earlier in the frame still point
        // into it; the flag leaves that to BeginFrame.
        if (_shelfY + h + 1 > kAtlasRows) {
            _atlasFull = true;
            result = Raster::NoRoom;
        } else {
            // Surface rows run down from the top; atlas rows run up, as texture coordinates do.
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const int ax = _penX + 1 + (x - x0), ay = _shelfY + 1 + (y1 - y);
                    _atlasLevels[0][static_cast<size_t>(ay) * kAtlasSize + ax] = alphaAt(x, y);
                }
            const float s = 1.0f / kAtlasSize;
            // Takes in the empty border, as width and height do, so the quad and its piece of the
            // atlas match texel for texel.
            glyph.uv = {static_cast<float>(_penX) * s, static_cast<float>(_shelfY) * s,
                        static_cast<float>(w) * s, static_cast<float>(h) * s};
            // The surface's left edge is the pen, or the glyph's own left edge where it reaches back.
            glyph.left = static_cast<float>(std::min(0, minx) + x0 - 1);
            // Measured upwards from the baseline, which lies `ascent` rows below the surface's
            // top. With an ascent of 30 and the first ink in row 8, the quad's top is 30 - 8 + 1 =
            // 23 above it, border included.
            glyph.top = font.ascent - static_cast<float>(y0) + 1;
            glyph.width = static_cast<float>(w);
            glyph.height = static_cast<float>(h);
            glyph.drawable = true;
            // The changed rows run from _dirtyTop up to but not including _dirtyBottom; a negative
            // top means there are none.
            _dirtyTop = _dirtyTop < 0 ? _shelfY : std::min(_dirtyTop, _shelfY);
            _dirtyBottom = std::max(_dirtyBottom, _shelfY + h);
            _penX += w + 1;
            _shelfHeight = std::max(_shelfHeight, h);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return result;
}

// A code point the face lacks is drawn as U+FFFD, and the check for U+FFFD itself ends the
// recursion when that is lacking too. The result for a glyph without room is one shared slot that
// the next such glyph overwrites, so use it before calling again.
const FontLibrary::Glyph* FontLibrary::GlyphFor(char32_t codepoint, int size, bool bold) {
    const auto key = std::make_tuple(codepoint, size, bold);
    if (const auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
    SizedFont* font = FontAt(size, bold);
    if (!font) return nullptr;
    Glyph glyph;
    switch (Rasterise(*font, codepoint, glyph)) {
    case Raster::Missing:
        return codepoint == U'\uFFFD' ? nullptr : GlyphFor(U'\uFFFD', size, bold);
    case Raster::NoRoom:
        // Not remembered, so it is drawn once the atlas starts afresh; it still takes its space.
        _unplaced = glyph;
        return &_unplaced;
    case Raster::Ready:
        break;
    }
    return &(_glyphs[key] = glyph);
}

Vec2 FontLibrary::Measure(std::string_view text, float pixelSize, bool bold) {
    const auto lines = Lines(text);
    // Without fonts the size is estimated from the character count. Two lines, the longer of 10
    // characters, at 20 pixels give 110 by 46.8.
    if (!_ok) {
        size_t longest = 0;
        for (const auto& line : lines) longest = std::max(longest, line.size());
        return {0.55f * pixelSize * static_cast<float>(longest),
                1.17f * pixelSize * static_cast<float>(lines.size())};
    }
    // Adds up advances at the raster size and scales the sum, as Layout and Draw do together. Only
    // metrics are asked for, so measuring takes no atlas room and works without pages.
    const int size = RasterSize(pixelSize);
    SizedFont* font = FontAt(size, bold);
    if (!font) return {};
    const float scale = pixelSize / static_cast<float>(size);
    float widest = 0;
    for (const auto& line : lines) {
        float w = 0;
        for (const char32_t c : line) {
            int minx, maxx, miny, maxy, advance = 0;
            if (TTF_GlyphMetrics32(font->font, c, &minx, &maxx, &miny, &maxy, &advance) == 0)
                w += static_cast<float>(advance);
        }
        widest = std::max(widest, w);
    }
    return {widest * scale, font->lineSkip * scale * static_cast<float>(lines.size())};
}

// Fills `layout` with quads in raster pixels around the origin, or returns at once when it already
// fits the request. False means the text cannot be drawn, and the layout is then left as it was.
bool FontLibrary::Layout(TextLayout& layout, std::string_view text, float pixelSize, bool bold,
                         TextAlignment align, float wrapWidth) {
    if (!_ok || !_pages || pixelSize < 1) return false;
    const int size = RasterSize(pixelSize);
    // Wrapping is decided at the glyphs' own size, so a text that is only scaled keeps its lines.
    const float wrap = wrapWidth > 0 ? wrapWidth * static_cast<float>(size) / pixelSize : 0;
    // The generation must match because the quads hold atlas positions, which mean nothing once
    // the atlas has been emptied. Wrap widths less than half a raster pixel apart count as equal.
    if (layout.generation == _generation && layout.rasterSize == size && layout.bold == bold &&
        layout.alignment == static_cast<int>(align) && std::abs(layout.wrapWidth - wrap) < 0.5f &&
        layout.text == text)
        return true;
    SizedFont* font = FontAt(size, bold);
    if (!font) return false;
    layout.quads.clear();
    layout.layer = _layer;
    layout.text = text;
    layout.rasterSize = size;
    layout.wrapWidth = wrap;
    layout.bold = bold;
    layout.alignment = static_cast<int>(align);
    layout.generation = _generation;
    // RasterSize maps its own results to themselves, so Measure scales by 1 here and answers in
    // the same raster pixels as `wrap`.
    const auto measure = [&](std::string_view line) {
        return Measure(line, static_cast<float>(size), bold).x;
    };
    const auto lines = Lines(wrap > 0 ? TextWrap::Wrap(text, wrap, measure) : std::string(text));
    // Centres the block of lines on y = 0. Two lines with a skip of 40 and an ascent of 30 get
    // their baselines at 40 - 30 = 10 and at -30.
    float baseline = font->lineSkip * static_cast<float>(lines.size()) * 0.5f - font->ascent;
    for (const auto& line : lines) {
        // The line's full width is needed before its first quad can be placed, hence two passes
        // over the same glyphs.
        float width = 0;
        for (const char32_t c : line)
            if (const Glyph* g = GlyphFor(c, size, bold)) width += g->advance;
        const float start = align == TextAlignment::Left    ? 0
                            : align == TextAlignment::Right ? -width
                                                            : -width * 0.5f;
        float pen = 0;
        for (const char32_t c : line) {
            const Glyph* g = GlyphFor(c, size, bold);
            if (!g) continue;
            // The line's start is kept apart from the glyph's box so that Draw can round the one
            // without the other. A glyph that is not drawable still moves the pen.
            if (g->drawable)
                layout.quads.push_back(
                    {{start, baseline}, {pen + g->left, g->top - g->height, g->width, g->height}, g->uv});
            pen += g->advance;
        }
        baseline -= font->lineSkip;
    }
    return true;
}

void FontLibrary::Draw(SpriteBatch& batch, const TextLayout& layout, Vec2 anchor, float pixelSize,
                       Color color) const {
    // A layout that was never filled has no raster size to divide by.
    if (layout.rasterSize <= 0) return;
    const float scale = pixelSize / static_cast<float>(layout.rasterSize);
    QuadShade shade;
    shade.color = color;
    for (const TextLayout::Quad& q : layout.quads) {
        // Lines start on whole pixels, which keeps small text sharp.
        const float x = std::round(anchor.x + q.lineStart.x * scale) + q.box.x * scale;
        const float y = std::round(anchor.y + q.lineStart.y * scale) + q.box.y * scale;
        const float x1 = x + q.box.width * scale, y1 = y + q.box.height * scale;
        const Vec2 corners[4] = {{x, y}, {x1, y}, {x1, y1}, {x, y1}};
        batch.AddQuad(corners, layout.layer, q.uv, shade);
    }
}

// Call it after the frame's texts are laid out and before they are drawn, or new glyphs show up as
// whatever the card held there.
void FontLibrary::UploadNewGlyphs() {
    if (_dirtyTop < 0 || !_pages) return;
    int top = _dirtyTop, bottom = _dirtyBottom;
    // The smallest copies, less than a row of the atlas high, are left to the sprites.
    for (int level = 0; level < TextureArray::kLevels && (kAtlasRows >> level) > 0; ++level) {
        if (level > 0) {
            // Halves the range outwards, so that every smaller texel touched by a change is made
            // again: rows 5 to 12 become 2 to 6, then 1 to 3. Levels must go in rising order, as
            // each is made from the one before.
            top >>= 1;
            bottom = (bottom + 1) >> 1;
            ShrinkRows(level, top, bottom);
        }
        _pages->UploadCoverage(_layer, level, _atlasLevels[static_cast<size_t>(level)].data(), top, bottom);
    }
    _dirtyTop = _dirtyBottom = -1;
}

// Rows `top` to `bottom` of `level`, each texel the mean of the four below it in the larger copy.
void FontLibrary::ShrinkRows(int level, int top, int bottom) {
    const int size = kAtlasSize >> level, larger = size * 2;
    const auto& from = _atlasLevels[static_cast<size_t>(level) - 1];
    auto& to = _atlasLevels[static_cast<size_t>(level)];
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t i = static_cast<size_t>(2 * y) * larger + 2 * x;
            // Adding 2 before dividing rounds to the nearest value: 255, 255, 0 and 0 give 512 / 4
            // = 128.
            to[static_cast<size_t>(y) * size + x] = static_cast<uint8_t>(
                (from[i] + from[i + 1] + from[i + larger] + from[i + larger + 1] + 2) / 4);
        }
}

// Call it before the frame's first Layout: emptying the atlas later would pull the glyphs from
// under quads already made. The opened fonts are kept, and the whole atlas is marked changed so
// that the old glyphs leave the card too.
void FontLibrary::BeginFrame() {
    if (!_atlasFull) return;
    _atlasFull = false;
    ++_generation;
    _glyphs.clear();
    for (auto& level : _atlasLevels) std::fill(level.begin(), level.end(), 0);
    _shelfY = 1;
    _shelfHeight = 0;
    _penX = 1;
    _dirtyTop = 0;
    _dirtyBottom = kAtlasRows;
}

} // namespace engine
