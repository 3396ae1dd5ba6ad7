#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UIPlacement.h"

#include <functional>
#include <vector>

namespace engine {

class Application;
class Renderer;

// The root of a user interface drawn over the world, covering the whole screen. Its units are
// screen pixels divided by the scale factor of a CanvasScaler on the same node (1 without one).
// Nodes are drawn parents first, children in order, so later siblings are on top; a canvas inside
// another canvas is just part of the outer one.
class Canvas : public Component {
public:
    // Canvases with a higher order are drawn above (and hit before) those with a lower one. Drawing
    // follows a change made after the canvas was enabled from the next time a canvas is enabled.
    int sortingOrder = 0;

    Vec2 screenSize() const;
    float scaleFactor() const;
    UIPlacement rootPlacement() const;

    using Visitor = std::function<void(Node&, const UIPlacement&)>;
    // Visits the canvas node and its active descendants in drawing order.
    void Walk(const Visitor& visit) const;

    // Draws the canvas's images and texts in screen pixels.
    void Draw(Renderer& renderer) const;

    // The placement of any node under a canvas; an empty one outside every canvas.
    static UIPlacement PlacementOf(const Node& node);
    static const Canvas* RootCanvasOf(const Node& node);
    // The live outermost canvases of the loaded scenes, in drawing order.
    static std::vector<Canvas*> RootCanvases(Application& app);
    // The same into `out`, which keeps its storage.
    static void RootCanvases(Application& app, std::vector<Canvas*>& out);
    // The placement of a node given its parent's.
    static UIPlacement Place(const Node& node, const UIPlacement& parent);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void WalkChildren(const Node& node, const UIPlacement& placement, const Visitor& visit) const;
    UIPlacement PlacementUnder(const Node& node) const;
    void RemovePass();

    // The renderer's overlay pass that draws this canvas; 0 when none.
    int _overlayPass = 0;
};

} // namespace engine
