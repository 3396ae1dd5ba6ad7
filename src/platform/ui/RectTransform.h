#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/ScreenRect.h"

namespace engine {

// Where a UI node sits inside its parent's rectangle. Anchors and pivot are fractions of the
// parent's and of the own rectangle; positions and sizes are in canvas units. The node's local
// scale scales the rectangle (and its children) about the pivot; its local position is not used.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // The pivot's offset from the anchors' reference point.
    Vec2 anchoredPosition{};
    // The size beyond the anchors' span: the whole size when both anchors are equal.
    Vec2 sizeDelta{100, 100};

    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0, float right = 0, float bottom = 0, float top = 0);
    // A fixed-size rectangle hung from one point of the parent, with the pivot at the same point.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);

    // The rectangle inside a parent rectangle, both in the parent's units.
    ScreenRect RectIn(const ScreenRect& parent) const;
    // Where the pivot lands inside a parent rectangle.
    Vec2 PivotIn(const ScreenRect& parent) const;

    // The rectangle on the screen as the canvas lays it out now; empty outside a canvas.
    ScreenRect screenRect() const;
};

} // namespace engine
