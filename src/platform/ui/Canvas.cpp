/*
 * Lays out trees of UI nodes and draws their images and texts over the world. An enabled root
 * canvas registers an overlay pass with the renderer; the pass calls Draw, which walks the active
 * nodes and paints each with the placement worked out from its parent's. PlacementOf answers for a
 * single node by climbing to the canvas and applying the same Place step on the way back down, so
 * both routes agree. Nothing is cached: screen size and scale are read anew for each walk or
 * query.
 */
#include "platform/ui/Canvas.h"

#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSize.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace engine {

void Canvas::OnEnable() {
    // A canvas inside another is drawn as part of it.
    if (RootCanvasOf(node()) != this) return;
    // Overlay passes run in the order added, so every canvas queues up again in drawing order.
    for (Canvas* canvas : RootCanvases(app())) {
        // Taking a pass out and adding it again moves it to the end of the queue, so after the
        // loop the passes stand in sorted order. The lambda holds a bare pointer to the canvas, so
        // the pass must be gone before the canvas is; OnDisable sees to that.
        canvas->RemovePass();
        canvas->_overlayPass =
            app().renderer().AddOverlayPass([canvas](Renderer& renderer) { canvas->Draw(renderer); });
    }
}

void Canvas::OnDisable() {
    RemovePass();
}

void Canvas::RemovePass() {
    // A nested canvas may have no pass of its own, so 0 has to be accepted here. Resetting the
    // handle keeps a second call from removing it twice.
    if (_overlayPass == 0) return;
    app().renderer().RemoveOverlayPass(_overlayPass);
    _overlayPass = 0;
}

Vec2 Canvas::screenSize() const {
    return ScreenSizeOf(app());
}

float Canvas::scaleFactor() const {
    const auto* scaler = GetComponent<CanvasScaler>();
    // A disabled scaler counts as none.
    if (!scaler || !scaler->enabled()) return 1;
    const Vec2 screen = screenSize();
    return scaler->ScaleFactor(screen.x, screen.y);
}

UIPlacement Canvas::rootPlacement() const {
    const Vec2 screen = screenSize();
    const float scale = scaleFactor();
    UIPlacement p;
    // The same area in two units: a 2160x3840 screen at scale 2 is 1080x1920 canvas units in
    // local, and space carries the factor 2 that leads back to pixels.
    p.local = {{0, 0}, {screen.x / scale, screen.y / scale}};
    p.space = {{0, 0}, {scale, scale}};
    p.screen = {{0, 0}, screen};
    return p;
}

UIPlacement Canvas::Place(const Node& node, const UIPlacement& parent) {
    const auto* rect = node.GetComponent<RectTransform>();
    UIPlacement p;
    // A node without a RectTransform takes over its parent's whole rectangle and scales about its
    // centre.
    p.local = rect ? rect->RectIn(parent.local) : parent.local;
    const Vec2 pivot = rect ? rect->PivotIn(parent.local) : parent.local.center();
    const Vec3 s = node.localScale();
    // The node's scale goes into space and not into local, so children are laid out in unscaled
    // units and inherit the scaling. A node 100 units wide with scale 2 under a parent at scale 1
    // keeps a local width of 100 but covers 200 pixels.
    p.space = parent.space.ScaledAbout(pivot, {s.x, s.y});
    p.screen = p.space.ToScreen(p.local);
    return p;
}

void Canvas::Walk(const Visitor& visit) const {
    // The walk below tests just each node's own flag, so the canvas's ancestors have to be checked
    // here.
    if (!node().activeInHierarchy()) return;
    const UIPlacement root = rootPlacement();
    // The canvas node gets the full-screen placement as it is; its own RectTransform and scale
    // play no part.
    visit(node(), root);
    WalkChildren(node(), root, visit);
}

void Canvas::WalkChildren(const Node& parent, const UIPlacement& placement, const Visitor& visit) const {
    for (const auto& child : parent.children()) {
        if (!child->activeSelf() || child->IsDestroyed()) continue;
        const UIPlacement p = Place(*child, placement);
        visit(*child, p);
        WalkChildren(*child, p, visit);
    }
}

const Canvas* Canvas::RootCanvasOf(const Node& node) {
    const Canvas* found = nullptr;
    for (const Node* n = &node; n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>()) found = c;
    return found;
}

UIPlacement Canvas::PlacementOf(const Node& node) {
    const Canvas* canvas = RootCanvasOf(node);
    return canvas ? canvas->PlacementUnder(node) : UIPlacement{};
}

UIPlacement Canvas::PlacementUnder(const Node& node) const {
    // The recursion ends at the canvas node, so the node must be that one or lie below it;
    // otherwise the climb would run past the top of the tree. PlacementOf ensures this by asking
    // RootCanvasOf first. Active flags are not looked at, so hidden nodes get a placement too.
    if (&node == &this->node()) return rootPlacement();
    return Place(node, PlacementUnder(*node.parent()));
}

namespace {
void CollectRootCanvases(Node& node, std::vector<Canvas*>& out) {
    if (!node.activeSelf() || node.IsDestroyed()) return;
    // The search stops at a live canvas, since those below it are drawn as part of it. Below a
    // disabled canvas it goes on.
    if (auto* c = node.GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
        out.push_back(c);
        return;
    }
    for (const auto& child : node.children()) CollectRootCanvases(*child, out);
}
} // namespace

std::vector<Canvas*> Canvas::RootCanvases(Application& app) {
    std::vector<Canvas*> out;
    RootCanvases(app, out);
    return out;
}

void Canvas::RootCanvases(Application& app, std::vector<Canvas*>& out) {
    out.clear();
    // The active scene comes first, so at equal sortingOrder the persistent scene's canvases are
    // drawn later and end up on top.
    for (const Scene* scene : {&app.sceneGraph().activeScene(), &app.sceneGraph().persistentScene()})
        for (const auto& root : scene->roots()) CollectRootCanvases(*root, out);
    // An insertion sort keeps canvases of one order in scene order, as a stable sort would, without
    // the buffer a stable sort asks for.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j)
            std::swap(out[j - 1], out[j]);
}

namespace {

Rect ToRect(const ScreenRect& r) {
    return {r.min.x, r.min.y, r.width(), r.height()};
}

void DrawImage(Renderer& renderer, const Image& image, const UIPlacement& p) {
    // Invisible images cost no draw call.
    if (image.color.a <= 0 || image.fillAmount <= 0) return;
    // Border scale is canvas units per texel and space.scale is pixels per unit, so the product is
    // pixels per texel: 2 * 1.5 = 3.
    renderer.DrawQuad(image.sprite, ToRect(p.screen), image.color, image.fillAmount,
                      image.borderScale * p.space.scale.x);
}

void DrawText(Renderer& renderer, const Text& text, const UIPlacement& p) {
    if (text.text.empty() || text.color.a <= 0) return;
    const float pixelSize = text.fontSize * p.space.scale.y;
    // The anchor is the edge or centre that the alignment refers to; vertically it is the middle
    // of the rectangle.
    const float x = text.alignment == TextAlignment::Left    ? p.screen.min.x
                    : text.alignment == TextAlignment::Right ? p.screen.max.x
                                                             : p.screen.center().x;
    const Vec2 at{x, p.screen.center().y};
    if (text.outlineColor.a > 0 && text.outlineWidth > 0) {
        // Copies of the glyphs pushed out in eight directions make the rim, one further down the shadow.
        const float w = text.outlineWidth * p.space.scale.y;
        // Multiplying by the text's alpha makes shadow and rim fade with it: outline alpha 1 and
        // text alpha 0.5 give a rim of 0.5 and a shadow of 0.3.
        const Color shadow{text.outlineColor.r, text.outlineColor.g, text.outlineColor.b,
                           text.outlineColor.a * text.color.a * 0.6f};
        // With y upwards the negative offset points down: w = 2 shifts the shadow by (1, -4).
        renderer.DrawText(text.layout(), text.text, at + Vec2{w * 0.5f, -w * 2}, pixelSize, shadow,
                          text.alignment, text.bold, p.screen.width());
        const Color rim{text.outlineColor.r, text.outlineColor.g, text.outlineColor.b,
                        text.outlineColor.a * text.color.a};
        // About 1 / sqrt(2), which puts the diagonal copies as far from the centre as the straight
        // ones.
        constexpr float kDiagonal = 0.7071f;
        const Vec2 directions[8] = {{1, 0},
                                    {-1, 0},
                                    {0, 1},
                                    {0, -1},
                                    {kDiagonal, kDiagonal},
                                    {-kDiagonal, kDiagonal},
                                    {kDiagonal, -kDiagonal},
                                    {-kDiagonal, -kDiagonal}};
        for (const Vec2 d : directions)
            renderer.DrawText(text.layout(), text.text, at + d * w, pixelSize, rim, text.alignment, text.bold,
                              p.screen.width());
    }
    // The text itself is drawn last, so it covers the inner parts of the shadow and rim copies.
    renderer.DrawText(text.layout(), text.text, at, pixelSize, text.color, text.alignment, text.bold,
                      p.screen.width());
}

} // namespace

void Canvas::Draw(Renderer& renderer) const {
    Walk([&renderer](Node& node, const UIPlacement& p) {
        // The walk checks nodes, not components, so a disabled image on an active node is skipped
        // here. Several graphics on one node are drawn in component order, and other component
        // types are passed over.
        for (const auto& c : node.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(c.get()))
                DrawImage(renderer, *image, p);
            else if (const auto* text = dynamic_cast<const Text*>(c.get()))
                DrawText(renderer, *text, p);
        }
    });
}

} // namespace engine
