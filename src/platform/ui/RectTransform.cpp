/*
 * Computes a rectangle inside a given parent from anchors, pivot, offset and size; the two presets
 * overwrite all five of those fields.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

namespace engine {

void RectTransform::Stretch(float left, float right, float bottom, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // In a parent 200 wide, margins of 10 left and 30 right give a size of -40 and an offset of
    // -10: the width is 160, centred on 90, from 10 to 170.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchor;
    anchorMax = anchor;
    pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

namespace {
Vec2 Between(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
} // namespace

ScreenRect RectTransform::RectIn(const ScreenRect& parent) const {
    const Vec2 lo = Between(parent.min, parent.max, anchorMin);
    const Vec2 hi = Between(parent.min, parent.max, anchorMax);
    const Vec2 size = (hi - lo) + sizeDelta;
    // The pivot is located first and the rectangle built around it, so changing the size leaves
    // the pivot where it is.
    const Vec2 pivotAt = Between(lo, hi, pivot) + anchoredPosition;
    const Vec2 min{pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y};
    return {min, min + size};
}

Vec2 RectTransform::PivotIn(const ScreenRect& parent) const {
    const ScreenRect r = RectIn(parent);
    return Between(r.min, r.max, pivot);
}

ScreenRect RectTransform::screenRect() const {
    return Canvas::PlacementOf(node()).screen;
}

} // namespace engine
