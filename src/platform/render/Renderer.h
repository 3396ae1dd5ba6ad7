#pragma once

#include "platform/Math.h"
#include "platform/render/BlendMode.h"
#include "platform/render/Rect.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Camera;
class Drawable;
class FontLibrary;
class GlDevice;
class Node;
class PixelImage;
class SceneGraph;
class Screen;
class SpriteBatch;
class SpriteLibrary;
class TextureArray;
class Window;
struct Sprite;
struct TextLayout;
// Defined with the user-interface text; Left, Center, Right.
enum class TextAlignment;

// Draws a frame: the world as the main camera sees it, then the overlay passes in screen pixels
// (origin at the bottom-left). Everything goes into one batch drawn from one texture array, so a frame
// is one draw call. Headless renderers build the same batch and send nothing to a graphics card.
class Renderer {
public:
    // Pictures the renderer itself draws with: a soft-edged band across its height, and a round dot.
    // Kept as strings, looked up every frame: a 32-bit build's string holds only ten characters of its
    // own, and a name made anew from longer text would allocate each time.
    static inline const std::string kLineSprite{"engine_line"};
    static inline const std::string kDiscSprite{"engine_disc"};

    // A rounded display face for the bold texts, used when installed.
    static constexpr const char* kDisplayFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

    struct FontFiles {
        std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    };

    // `window` null: headless. On failure (a font that cannot be opened, no GL 3.3, broken cooked art)
    // `error` says why; the renderer still works, drawing nothing and estimating text sizes. With a
    // window, the pictures cooked in `cookedArt` (a folder; empty for none) are sent rather than painted.
    Renderer(Screen& screen, Window* window, const FontFiles& fonts, const std::filesystem::path& cookedArt,
             std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool hasDevice() const { return _device != nullptr; }
    Screen& screen() const { return _screen; }
    SpriteLibrary& sprites() { return *_sprites; }

    // Cameras register themselves while enabled; the main one is the first enabled camera of the
    // active scene (else of any scene).
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    Camera* mainCamera(const SceneGraph& graph) const;

    // Runs after the world, in the order added; returns a handle for RemoveOverlayPass.
    int AddOverlayPass(std::function<void(Renderer&)> pass);
    void RemoveOverlayPass(int handle);

    // Builds the whole frame and, with a device, draws and presents it.
    void RenderFrame(const SceneGraph& graph);

    // Screen-space drawing for the overlay passes, in pixels. A null sprite is a plain quad.
    // fillAmount below 1 shows only the left part. Sprites with borders are drawn in nine slices,
    // the borders `borderScale` pixels per texel.
    void DrawQuad(const Sprite* sprite, Rect screenRect, Color color, float fillAmount = 1,
                  float borderScale = 1);
    // Corners counter-clockwise from the bottom-left, for turned or sheared pictures.
    void DrawQuad(const Sprite* sprite, const Vec2 (&corners)[4], Color color,
                  BlendMode blend = BlendMode::Alpha);
    // Lines split at '\n'. The anchor's x is the left end, the centre or the right end of each line as
    // `align` says; its y is the middle of the block of lines.
    void DrawText(std::string_view text, Vec2 anchorPixels, float pixelSize, Color color, TextAlignment align,
                  bool bold = false);
    // The same, wrapped at `wrapWidth` pixels (0: not wrapped), laid out into `layout` only when it
    // does not already hold this text at this size and style: texts drawn every frame keep one.
    void DrawText(TextLayout& layout, std::string_view text, Vec2 anchorPixels, float pixelSize, Color color,
                  TextAlignment align, bool bold, float wrapWidth);
    // Width of the longest line and height of the block, in pixels.
    Vec2 MeasureText(std::string_view text, float pixelSize, bool bold = false);

    // Draw calls sent for the last frame (counted headless too, as they would be sent).
    int lastDrawCalls() const { return _lastDrawCalls; }
    int lastQuadCount() const { return _lastQuadCount; }
    // Time spent building and sending the last frame, without waiting for the screen.
    double lastSubmitSeconds() const { return _lastSubmitSeconds; }

    // The last frame drawn, read back from the card; empty when headless or nothing was drawn.
    PixelImage ReadLastFrame() const;
    // Keeps a copy of every frame on the card so that ReadLastFrame works after presenting.
    void KeepLastFrame(bool keep) { _keepLastFrame = keep; }

    // Used by the drawables while the world pass runs.
    SpriteBatch& batch() { return *_batch; }
    FontLibrary& fonts() { return *_fonts; }
    // The pictures' layers on the card; null without one.
    TextureArray* pages() { return _pages.get(); }

private:
    void UseCookedArt(const std::filesystem::path& folder, std::string& error);

    struct DrawItem {
        Drawable* drawable;
        int order;
        float depth;
        int index;
    };

    void DrawWorld(const SceneGraph& graph);
    void Collect(const Node& node);
    void RunOverlayPasses();

    Screen& _screen;
    Window* _window;
    std::unique_ptr<GlDevice> _device;
    std::unique_ptr<TextureArray> _pages;
    std::unique_ptr<SpriteLibrary> _sprites;
    std::unique_ptr<FontLibrary> _fonts;
    std::unique_ptr<SpriteBatch> _batch;
    std::vector<Camera*> _cameras;
    struct OverlayPass {
        int handle;
        std::function<void(Renderer&)> run;
    };
    std::vector<OverlayPass> _overlayPasses;
    // Reused from frame to frame, so drawing allocates nothing once they have grown.
    std::vector<DrawItem> _items;
    std::vector<OverlayPass> _runningPasses;
    std::unique_ptr<TextLayout> _scratchLayout;
    int _nextOverlayHandle = 1;
    int _lastDrawCalls = 0;
    int _lastQuadCount = 0;
    double _lastSubmitSeconds = 0;
    bool _keepLastFrame = false;
};

} // namespace engine
