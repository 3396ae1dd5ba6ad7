/*
 * Turns the scene graph into quads in a shared batch and hands that batch to the graphics device
 * when there is one. The constructor settles whether a device exists, and later steps test that
 * pointer, so a failed device behaves like a headless run. Each frame empties the batch, collects
 * and sorts the active drawables, lets them draw, runs the overlay passes on top, and only then
 * uploads glyphs and submits. World drawables and overlay passes append to the same batch, so the
 * order of calls decides what lies over what.
 */
#include "platform/render/Renderer.h"

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SceneGraph.h"
#include "platform/render/Camera.h"
#include "platform/render/CookedArt.h"
#include "platform/render/Drawable.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlDevice.h"
#include "platform/render/PixelImage.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextureArray.h"
#include "platform/render/Window.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

// Read from the steady clock, so a difference of two readings stays right when the system time is
// changed.
double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

PixelImage PaintLineBand() {
    PixelImage image(8, 32);
    // The rectangle spans x from -4 to 12 on an image 8 wide, so its side edges fall outside and
    // only the bottom and top edges fade.
    PixelPainter(image).Fill(Shape::RoundedRect({-4, 1, 16, 30}, 0), Color::White(), 1.5f);
    return image;
}

PixelImage PaintDisc() {
    PixelImage image(64, 64);
    // Radius 31 about the centre leaves one pixel of margin; the fade ends 0.75 beyond the edge,
    // at 31.75, so the image border does not cut it.
    PixelPainter(image).Fill(Shape::Circle({32, 32}, 31), Color::White(), 1.5f);
    return image;
}

} // namespace

Renderer::Renderer(Screen& screen, Window* window, const FontFiles& fonts,
                   const std::filesystem::path& cookedArt, std::string& error)
    : _screen(screen), _window(window), _sprites(std::make_unique<SpriteLibrary>()),
      _batch(std::make_unique<SpriteBatch>()), _scratchLayout(std::make_unique<TextLayout>()) {
    if (_window) {
        _device = std::make_unique<GlDevice>(error);
        // Dropping the failed device makes the rest of the class take its headless paths, while
        // `error` keeps the reason.
        if (!_device->ok()) _device.reset();
    }
    if (_device) {
        _pages = std::make_unique<TextureArray>(true);
        _sprites->PaintWhenDefined();
        if (!cookedArt.empty()) UseCookedArt(cookedArt, error);
    }
    std::string fontError;
    _fonts = std::make_unique<FontLibrary>(fonts.regular, fonts.bold, _pages.get(), fontError);
    // The first failure is the one reported; a font error does not overwrite an earlier one.
    if (error.empty()) error = fontError;
    // The glyphs take a band of their layer; the pictures take the rest rather than a layer of their own,
    // as the card's storage costs in proportion to its size.
    if (_fonts->layer() >= 0) _sprites->ShareLayer(_fonts->layer(), FontLibrary::kAtlasRows);
    _sprites->Define({kLineSprite, 8, 32, {1, 1}, {}, PaintLineBand});
    _sprites->Define({kDiscSprite, 64, 64, {1, 1}, {}, PaintDisc});
}

Renderer::~Renderer() = default;

// A failed load leaves the library as it was, and its reason is reported only when `error` is
// still empty.
void Renderer::UseCookedArt(const std::filesystem::path& folder, std::string& error) {
    std::string cookError;
    std::unique_ptr<CookedArt> cooked = CookedArt::Load(folder, cookError);
    if (!cooked) {
        if (error.empty()) error = cookError;
        return;
    }
    _sprites->UseCooked(std::move(cooked));
}

void Renderer::AddCamera(Camera& camera) {
    // Adding a camera twice keeps one entry. The list's order matters, since the main camera is
    // the first match in it.
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void Renderer::RemoveCamera(Camera& camera) {
    std::erase(_cameras, &camera);
}

Camera* Renderer::mainCamera(const SceneGraph& graph) const {
    for (Camera* c : _cameras)
        if (c->isActiveAndEnabled() && &c->node().scene() == &graph.activeScene()) return c;
    for (Camera* c : _cameras)
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

int Renderer::AddOverlayPass(std::function<void(Renderer&)> pass) {
    // Handles count up from 1 and are not handed out again by removal, so removing with an old
    // handle does nothing.
    _overlayPasses.push_back({_nextOverlayHandle, std::move(pass)});
    return _nextOverlayHandle++;
}

void Renderer::RemoveOverlayPass(int handle) {
    std::erase_if(_overlayPasses, [handle](const OverlayPass& p) { return p.handle == handle; });
}

void Renderer::RenderFrame(const SceneGraph& graph) {
    const double start = Seconds();
    _fonts->BeginFrame();
    // Must precede the drawing, which reads each sprite's layer and texture coordinates. The pages
    // are null without a device.
    if (_sprites->needsBuild()) _sprites->Build(_pages.get());
    _batch->Clear(_screen.width(), _screen.height());
    const Camera* camera = mainCamera(graph);
    DrawWorld(graph);
    RunOverlayPasses();
    // A frame that shows a picture painted in the background sends it first, waiting for it if need be.
    if (_pages && _batch->highestLayer() >= _sprites->firstWaitingLayer())
        _sprites->FinishBackground(*_pages);
    _lastQuadCount = _batch->quadCount();
    // Counted from the batch's runs for headless frames; with a device, the number returned by the
    // submission replaces it.
    _lastDrawCalls = static_cast<int>(_batch->runs().size());
    if (_device) {
        // Comes after all drawing, as texts drawn this frame may have added glyphs, and before the
        // submission that shows them.
        _fonts->UploadNewGlyphs();
        const Color clear = _batch->Background(camera ? camera->backgroundColor : Color::Black());
        _lastDrawCalls =
            _device->Submit(*_batch, _pages->id(), _screen.width(), _screen.height(), clear, _keepLastFrame);
    }
    // Taken before presenting, which may wait for the display.
    _lastSubmitSeconds = Seconds() - start;
    if (_device && _window) _window->Present();
}

void Renderer::DrawWorld(const SceneGraph& graph) {
    Camera* camera = mainCamera(graph);
    if (!camera) return;
    _items.clear();
    for (const auto& root : graph.activeScene().roots()) Collect(*root);
    for (const auto& root : graph.persistentScene().roots()) Collect(*root);
    // Lower order first, then greater depth first: (order 0, depth 5), (0, 2), (1, 9) draw in that
    // sequence. The index settles ties, because std::sort does not keep equal items in place and
    // they could otherwise swap between frames.
    std::sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    });
    // The camera stands at its drawn place only while the world is drawn, and then exactly where
    // it stood again.
    const Vec3 standing = camera->node().localPosition();
    const bool offset = camera->drawOffset != Vec3{};
    if (offset) camera->node().SetLocalPosition(standing + camera->drawOffset);
    for (const DrawItem& item : _items) item.drawable->Draw(*this, *camera);
    // Restores the saved position instead of subtracting the offset, which could leave a rounding
    // error that grows frame by frame.
    if (offset) camera->node().SetLocalPosition(standing);
}

// Walks depth first, a node's own drawables before its children's, and that sequence gives the
// index used for ties. An inactive node cuts off its whole subtree.
void Renderer::Collect(const Node& node) {
    if (!node.activeSelf()) return;
    for (const auto& component : node.components())
        if (auto* d = dynamic_cast<Drawable*>(component.get()); d && d->isActiveAndEnabled())
            _items.push_back({d, d->sortingOrder, d->SortDepth(), static_cast<int>(_items.size())});
    for (const auto& child : node.children()) Collect(*child);
}

void Renderer::RunOverlayPasses() {
    // A pass may add or remove passes; those changes apply from the next frame.
    _runningPasses.assign(_overlayPasses.begin(), _overlayPasses.end());
    // Iterates over the copy, since adding a pass could reallocate the original list while one of
    // its functions runs. A pass removed by an earlier one therefore still runs this frame, and
    // what it captured must live until then.
    for (const auto& pass : _runningPasses) pass.run(*this);
}

namespace {

// Adds the part of the quad left of `xLimit`, with its texture coordinates cut to match.
void AddClipped(SpriteBatch& batch, int layer, Rect r, Rect uv, float xLimit, const QuadShade& shade) {
    if (r.width <= 0 || r.height <= 0 || r.x >= xLimit) return;
    if (r.xMax() > xLimit) {
        // With x 100, width 40 and a limit of 110, `keep` is 0.25: the quad becomes 10 wide and
        // takes the left quarter of its texture, so the picture is cut and not squeezed.
        const float keep = (xLimit - r.x) / r.width;
        r.width *= keep;
        uv.width *= keep;
    }
    const Vec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    batch.AddQuad(corners, layer, uv, shade);
}

} // namespace

void Renderer::DrawQuad(const Sprite* sprite, Rect screenRect, Color color, float fillAmount,
                        float borderScale) {
    fillAmount = Clamp01(fillAmount);
    if (fillAmount <= 0 || screenRect.width <= 0 || screenRect.height <= 0) return;
    QuadShade shade;
    shade.color = color;
    shade.kind = PictureKind(sprite);
    // A rectangle at x 50, 200 wide and filled to 0.25, is cut at x 100.
    const float xLimit = screenRect.x + screenRect.width * fillAmount;
    const int layer = sprite ? sprite->layer : -1;
    const Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
    // The pixel sizes are divisors in the slicing below, so a sprite without them is drawn as one
    // quad.
    if (!sprite || sprite->border.empty() || sprite->pixelWidth <= 0 || sprite->pixelHeight <= 0) {
        AddClipped(*_batch, layer, screenRect, uv, xLimit, shade);
        return;
    }
    // Nine slices: the corners keep their size, the edges stretch one way, the middle both.
    const SpriteBorder& b = sprite->border;
    float left = b.left * borderScale, right = b.right * borderScale;
    float bottom = b.bottom * borderScale, top = b.top * borderScale;
    // Borders too wide for the rectangle shrink in proportion: 30 and 10 in a width of 20 give a
    // factor of 0.5, hence 15 and 5, with no width left for the middle. Without this the slices
    // would overlap.
    if (left + right > screenRect.width) {
        const float k = screenRect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > screenRect.height) {
        const float k = screenRect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {screenRect.x, screenRect.x + left, screenRect.xMax() - right, screenRect.xMax()};
    const float ys[4] = {screenRect.y, screenRect.y + bottom, screenRect.yMax() - top, screenRect.yMax()};
    // Uses the unscaled border in texels, so a scaled or shrunken border still shows all of its
    // art. A left border of 16 on a sprite 64 wide takes a quarter of the texture width.
    const float us[4] = {uv.x, uv.x + uv.width * b.left / static_cast<float>(sprite->pixelWidth),
                         uv.xMax() - uv.width * b.right / static_cast<float>(sprite->pixelWidth), uv.xMax()};
    const float vs[4] = {uv.y, uv.y + uv.height * b.bottom / static_cast<float>(sprite->pixelHeight),
                         uv.yMax() - uv.height * b.top / static_cast<float>(sprite->pixelHeight), uv.yMax()};
    // One limit in screen pixels serves all nine slices, so a partial fill cuts straight through
    // them and the right corners appear only once the fill reaches them. Slices of no size are
    // dropped by the clipping.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            AddClipped(*_batch, layer, {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                       {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, xLimit, shade);
}

// Maps the whole picture onto the four corners; borders are ignored here.
void Renderer::DrawQuad(const Sprite* sprite, const Vec2 (&corners)[4], Color color, BlendMode blend) {
    QuadShade shade;
    shade.color = color;
    shade.blend = blend;
    shade.kind = PictureKind(sprite);
    _batch->AddQuad(corners, sprite ? sprite->layer : -1, sprite ? sprite->uv : Rect{0, 0, 1, 1}, shade);
}

void Renderer::DrawText(std::string_view text, Vec2 anchorPixels, float pixelSize, Color color,
                        TextAlignment align, bool bold) {
    // Calls of this form share one scratch layout, so different texts replace each other in it. A
    // text drawn every frame does better with its own layout.
    DrawText(*_scratchLayout, text, anchorPixels, pixelSize, color, align, bold, 0);
}

void Renderer::DrawText(TextLayout& layout, std::string_view text, Vec2 anchorPixels, float pixelSize,
                        Color color, TextAlignment align, bool bold, float wrapWidth) {
    // Glyphs are only worth drawing where they can be seen.
    if (!_device) return;
    // When the layout call returns false, nothing is added to the batch.
    if (_fonts->Layout(layout, text, pixelSize, bold, align, wrapWidth))
        _fonts->Draw(*_batch, layout, anchorPixels, pixelSize, color);
}

Vec2 Renderer::MeasureText(std::string_view text, float pixelSize, bool bold) {
    return _fonts->Measure(text, pixelSize, bold);
}

PixelImage Renderer::ReadLastFrame() const {
    return _device ? _device->ReadKeptFrame() : PixelImage{};
}

} // namespace engine
