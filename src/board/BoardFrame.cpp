/*
 * Works out the rectangle that the board's picture covers, first in world units from the panel's
 * corners, then in pixels by passing that rectangle through the camera. A missing level manager,
 * board info or panel gives no rectangle, and the screen version passes that on.
 */
#include "board/BoardFrame.h"

#include "board/BubbleShooterLogic.h"
#include "levels/BoardInfo.h"
#include "levels/LevelManager.h"
#include "platform/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The smallest rectangle holding the points, whichever way the mapping turned them.
engine::Rect Spanning(std::initializer_list<engine::Vec3> points) {
    // Starts from the first point, not from zero, so the origin is not drawn into the box. The
    // list must hold at least one point.
    engine::Vec2 low = {points.begin()->x, points.begin()->y};
    engine::Vec2 high = low;
    for (const engine::Vec3 p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

} // namespace

std::optional<engine::Rect> BoardFrame::World(const BubbleShooterLogic& board) {
    const LevelManager* level = board.levelManager();
    const BoardInfo* info = level ? level->GetBoardInfo() : nullptr;
    const engine::SpriteRenderer* panel = info ? info->panel.get() : nullptr;
    if (!panel) return std::nullopt;
    // The picture is drawn centred on its node.
    const engine::Vec2 half = panel->drawnSize() * 0.5f;
    const engine::Node& node = panel->node();
    // All four corners are needed for a turned node: at 45 degrees, two opposite corners of a
    // square can land on one vertical line and give a width of zero.
    return Spanning({node.TransformPoint({-half.x, -half.y, 0}), node.TransformPoint({half.x, -half.y, 0}),
                     node.TransformPoint({half.x, half.y, 0}), node.TransformPoint({-half.x, half.y, 0})});
}

std::optional<engine::Rect> BoardFrame::OnScreen(const BubbleShooterLogic& board,
                                                 const engine::Camera& camera) {
    const std::optional<engine::Rect> world = World(board);
    if (!world) return std::nullopt;
    return Spanning({camera.WorldToScreenPoint({world->x, world->y, 0}),
                     camera.WorldToScreenPoint({world->xMax(), world->yMax(), 0})});
}
