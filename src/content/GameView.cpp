#include "content/GameView.h"

#include "board/BoardFrame.h"
#include "board/BubbleShooterLogic.h"
#include "platform/Node.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

using engine::Rect;
using engine::Vec2;

GameView::Placement GameView::Save(const engine::RectTransform& rect) {
    return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta};
}

void GameView::Restore(engine::RectTransform& rect, const Placement& placement) {
    rect.anchorMin = placement.anchorMin;
    rect.anchorMax = placement.anchorMax;
    rect.pivot = placement.pivot;
    rect.anchoredPosition = placement.anchoredPosition;
    rect.sizeDelta = placement.sizeDelta;
}

// A fixed-size rectangle whose `pivot` lands at `position` of its parent's bottom-left corner.
void GameView::PlaceAt(engine::RectTransform& rect, Vec2 pivot, Vec2 position, Vec2 size) {
    rect.anchorMin = {0, 0};
    rect.anchorMax = {0, 0};
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

void GameView::Start() {
    if (band) _band = Save(*band);
    if (hint) _hint = Save(*hint);
    if (words) _words = Save(*words);
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i]) _cards[i] = Save(*cards[i]);
}

Rect GameView::BoardTarget(Vec2 screen, Rect boardWorld) const {
    const float aspect = boardWorld.width / boardWorld.height;
    // Measured on the window's shorter side, so a tall window's board is as wide as it can be.
    const float margin = MARGIN * std::min(screen.x, screen.y);
    if (screen.x > screen.y) {
        // Beside the band, the two centred together; the board as tall as the window allows.
        const float scale = hud ? hud->scaleFactor() : 1;
        const float bandPixels = band ? bandWidth * scale : 0;
        const float gap = GAP * screen.y;
        float height = screen.y - 2 * margin;
        const float room = screen.x - 2 * margin - bandPixels - gap;
        if (height * aspect > room) height = room / aspect;
        const float width = height * aspect;
        const float left = (screen.x - (bandPixels + gap + width)) / 2 + bandPixels + gap;
        return {left, (screen.y - height) / 2, width, height};
    }
    // Between the band and the hint, as wide as the window allows.
    const float top = (band ? band->screenRect().min.y : screen.y) - margin;
    const float bottom = (hint ? hint->screenRect().max.y : 0) + margin;
    float height = std::max(top - bottom, 1.0f);
    float width = height * aspect;
    if (width > screen.x - 2 * margin) {
        width = screen.x - 2 * margin;
        height = width / aspect;
    }
    return {(screen.x - width) / 2, bottom + (top - bottom - height) / 2, width, height};
}

void GameView::LateUpdate() {
    if (!camera || !board) return;
    const std::optional<Rect> world = BoardFrame::World(*board);
    if (!world || world->width <= 0 || world->height <= 0) return;
    const Vec2 screen{static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
    const bool landscape = screen.x > screen.y;
    // The band is placed first: in portrait the board's room is measured from it.
    if (!landscape) LayOutHud(false, {});
    const Rect target = BoardTarget(screen, *world);
    if (landscape)
        LayOutHud(true, target);
    else
        GatherHud(target);
    FitCamera(*world, target);
    FitMeter(screen, target, target.height / world->height);
}

void GameView::LayOutHud(bool landscape, Rect target) {
    if (!landscape) {
        if (band) Restore(*band, _band);
        if (hint) Restore(*hint, _hint);
        if (words) Restore(*words, _words);
        for (size_t i = 0; i < cards.size(); ++i)
            if (cards[i]) Restore(*cards[i], _cards[i]);
        return;
    }
    const float scale = hud ? hud->scaleFactor() : 1;
    const auto units = [scale](float pixels) { return pixels / scale; };
    const float gap = GAP * static_cast<float>(camera->pixelHeight());
    const float left = target.x - gap - bandWidth * scale;
    // The band's top level with the board's; the hint under it; the words over the board.
    if (band) PlaceAt(*band, {0, 1}, {units(left), units(target.yMax())}, {bandWidth, _band.sizeDelta.y});
    if (band && hint)
        PlaceAt(*hint, {0, 1}, {units(left), band->anchoredPosition.y - band->sizeDelta.y - units(gap)},
                {band->sizeDelta.x, _hint.sizeDelta.y});
    if (words)
        PlaceAt(*words, {0.5f, 0.5f}, {units(target.center().x), units(target.y + target.height * 0.62f)},
                _words.sizeDelta);
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i])
            PlaceAt(*cards[i], {0.5f, 0.5f}, {units(target.center().x), units(target.center().y)},
                    _cards[i].sizeDelta);
}

// The board, as wide as it may be, stays where it is; the band comes down and the hint up until
// neither is further from it than the room the reference shape leaves, and the cards come down
// over it.
void GameView::GatherHud(Rect target) {
    const float scale = hud ? hud->scaleFactor() : 1;
    const float most = MOST_ROOM * target.height;
    if (band) {
        const float above = band->screenRect().min.y - target.yMax();
        if (above > most) band->anchoredPosition.y -= (above - most) / scale;
    }
    if (hint) {
        const float below = target.y - hint->screenRect().max.y;
        if (below > most) hint->anchoredPosition.y += (below - most) / scale;
    }
    // A card that would stand out over the board's top comes down to it, as it is at the reference
    // shape. Measured from its placement, not its drawn frame, which grows as the card pops in.
    const float screenHeight = static_cast<float>(camera->pixelHeight());
    for (size_t i = 0; i < cards.size(); ++i) {
        if (!cards[i]) continue;
        const Placement& card = _cards[i];
        const float top = screenHeight * card.anchorMin.y +
                          (card.anchoredPosition.y + card.sizeDelta.y * (1 - card.pivot.y)) * scale;
        if (top > target.yMax()) cards[i]->anchoredPosition.y -= (top - target.yMax()) / scale;
    }
}

void GameView::FitCamera(Rect world, Rect target) {
    const float pixelsPerUnit = target.height / world.height;
    camera->orthographicSize = static_cast<float>(camera->pixelHeight()) / (2 * pixelsPerUnit);
    // The window's centre, in the world, is where the board's centre must be seen from.
    const Vec2 screenCentre{static_cast<float>(camera->pixelWidth()) / 2,
                            static_cast<float>(camera->pixelHeight()) / 2};
    const Vec2 offset = (screenCentre - target.center()) * (1 / pixelsPerUnit);
    const engine::Vec3 at = camera->node().position();
    camera->node().SetPosition({world.center().x + offset.x, world.center().y + offset.y, at.z});
}

// The meter's frame is the window's size scaled down onto the board's frame, so the bars' lengths,
// which the board measures in window pixels, reach along the frame; their thickness is set back to
// the rim's against the scale.
void GameView::FitMeter(Vec2 screen, Rect target, float pixelsPerUnit) {
    if (!meter) return;
    const Vec2 scale{target.width / screen.x, target.height / screen.y};
    PlaceAt(*meter, {0, 0}, {target.x, target.y}, screen);
    meter->node().SetLocalScale({scale.x, scale.y, 1});
    const float thickness = RIM * pixelsPerUnit;
    for (const auto& side : {meterLeft, meterRight})
        if (side) side->sizeDelta.x = thickness / scale.x;
    for (const auto& corner : meterCorners)
        if (corner) corner->sizeDelta.y = thickness / scale.y;
}
