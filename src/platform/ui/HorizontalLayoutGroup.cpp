/*
 * Arranges a row in two passes: the first measures the children's widths, the second writes
 * anchors, size and position into each RectTransform from left to right. The widths must all be
 * known first, because the share each child gets depends on their total.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

void CollectRowItems(const Node& node, std::vector<RectTransform*>& items) {
    items.clear();
    for (const auto& child : node.children())
        if (child->activeSelf() && !child->IsDestroyed())
            if (auto* rect = child->GetComponent<RectTransform>()) items.push_back(rect);
}

// Hangs the child from the row's left edge at mid-height with its current size.
void PlaceInRow(RectTransform& item, const ScreenRect& row, float left, float cellWidth, float midY) {
    // Read before the anchors change: stretched anchors contribute to the size, and once both sit
    // at one point sizeDelta has to carry all of it.
    const Vec2 size = item.RectIn(row).size();
    item.anchorMin = {0, 0.5f};
    item.anchorMax = {0, 0.5f};
    item.sizeDelta = size;
    const float x = left + (cellWidth - size.x) * 0.5f + size.x * item.pivot.x;
    item.anchoredPosition = {x, midY + size.y * (item.pivot.y - 0.5f)};
}

} // namespace

void HorizontalLayoutGroup::Arrange() {
    CollectRowItems(node(), _items);
    if (_items.empty()) return;
    const ScreenRect row = Canvas::PlacementOf(node()).local;
    _widths.clear();
    float total = spacing * static_cast<float>(_items.size() - 1);
    for (const auto* item : _items) {
        _widths.push_back(item->RectIn(row).width());
        total += _widths.back();
    }
    // A row 400 wide without padding, holding two children of 100 with spacing 20, has a total of
    // 220 and an extra of 90 each, so cells 190 wide start at 0 and 210. When the children don't
    // fit, extra is 0 and they keep their widths.
    const float room = row.width() - static_cast<float>(padding.left + padding.right);
    const float extra =
        childForceExpandWidth ? std::max(0.0f, room - total) / static_cast<float>(_items.size()) : 0;
    // An offset from mid-height, y upwards: bottom 30 and top 10 raise the row by 10.
    const float midY = static_cast<float>(padding.bottom - padding.top) * 0.5f;
    float left = static_cast<float>(padding.left);
    for (size_t i = 0; i < _items.size(); ++i) {
        const float cell = _widths[i] + extra;
        PlaceInRow(*_items[i], row, left, cell, midY);
        left += cell + spacing;
    }
}

} // namespace engine
