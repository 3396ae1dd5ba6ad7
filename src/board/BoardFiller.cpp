/*
 * Puts pieces on the board in two ways: a level's grid text is read cell by cell at the start, and
 * a refill later tops the board up to its maximum count. Both ask the level for recipe ids, look
 * up the template and colour through the board's set-up and place the piece there. An id is an
 * index into the level data's recipe, so the board's level and level data must be set before
 * either runs. Refilled pieces are then lifted together above the drawn top edge.
 */
#include "board/BoardFiller.h"

#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "levels/BoardInfo.h"
#include "levels/LevelManager.h"
#include "levels/LevelProgression.h"
#include "platform/Application.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A grid text marks an obstacle's place with this, and its end with blanks.
constexpr char kObstacleCell = 'X';
constexpr char kBlankCell = '.';

} // namespace

// An obstacle need not belong to a goal: with recipe id -1 it is still placed, with colour id -1.
// Null means nothing was placed, because the progression names no template or the name is not
// found.
Bubble* BoardFiller::PlaceObstacle(int col, int row) {
    const int id = _board._level->GetObstacleRecipeItem();
    const auto name = _board.progression->GetObstacleTemplate();
    const engine::Template* tmpl = name ? _board.app().templates().Find(*name) : nullptr;
    if (!tmpl) return nullptr;
    const int colourId = id != -1 ? _board._levelData->recipe[id].colorId : -1;
    return _board._setUp.PlacePiece(*tmpl, col, row, id, colourId, engine::Color::White());
}

void BoardFiller::GenerateLevelFromTextAsset() {
    const LevelStarter& setUp = _board._setUp;
    std::string grid = *_board._levelData->levelGrid;
    // Offsets into the text must count cells only, so the line feeds go first.
    std::erase(grid, '\n');
    engine::Log::Info("grid level is " + grid);
    size_t index = 0;
    for (int row = 0; row < _board.GridHeight; ++row) {
        bool endedEarly = false;
        for (int col = 0; col < _board.GridWidth; ++col) {
            // `index` is the offset of the row's first cell. Any character but the obstacle mark,
            // a blank included, asks the level for a recipe item.
            const size_t at = index + static_cast<size_t>(col);
            // A text shorter than the grid is refused when the catalogue loads; never read past it.
            const char cell = at < grid.size() ? grid[at] : kBlankCell;
            if (cell == kObstacleCell) {
                PlaceObstacle(col, row);
                continue;
            }
            const int id = _board._level->GetRecipeItem(true);
            if (id < 0) {
                // With no item left the row ends here, and the next one starts reading at this
                // same cell: a row that began at 16 and stopped at column 3 is followed by one
                // that begins at 19. Obstacle marks further on are therefore still reached.
                index += static_cast<size_t>(col);
                endedEarly = true;
                break;
            }
            const Requirement& goal = _board._levelData->recipe[id];
            if (const engine::Template* tmpl = setUp.ShapeTemplate(goal))
                _board._setUp.PlacePiece(*tmpl, col, row, id, goal.colorId, setUp.ColourOf(goal.colorId));
        }
        if (!endedEarly) index += static_cast<size_t>(_board.GridWidth);
    }
}

void BoardFiller::ReplenishBalls() {
    LevelStarter& setUp = _board._setUp;
    const auto& pieces = _board.bubblesGrid;
    const int maxCount = setUp.MaxCount();
    const int target = setUp.TargetObstacles(maxCount);
    const auto existing = static_cast<int>(
        std::count_if(pieces.begin(), pieces.end(), [](const auto& p) { return p && !p->isSelectable; }));
    const int missing = maxCount - static_cast<int>(pieces.size());
    if (missing <= 0) return;
    // With a maximum of 60, 50 pieces, a target of 6 obstacles and 4 present, 10 pieces are
    // missing: the first 2 become obstacles and the other 8 come from the recipe. A negative
    // number simply adds no obstacles.
    const int newObstacles = target - existing;
    const size_t firstNew = pieces.size();
    for (int i = 0; i < missing; ++i) {
        const int col = i % _board.GridWidth;
        const int row = i / _board.GridWidth;
        if (i < newObstacles) {
            PlaceObstacle(col, row);
            continue;
        }
        const int id = _board._level->GetRecipeItem(true);
        // Leaves the loop, not the method, so the pieces placed so far are still lifted.
        if (id < 0) break;
        const Requirement& goal = _board._levelData->recipe[id];
        const engine::Template* tmpl = setUp.ShapeTemplate(goal);
        if (!tmpl) break;
        const engine::Color colour = BoardRules::IsObstacleTemplate(tmpl->name)
                                         ? engine::Color::White()
                                         : setUp.ColourOf(goal.colorId);
        setUp.PlacePiece(*tmpl, col, row, id, goal.colorId, colour);
    }
    DropInFromAboveTheEdge(firstNew);
}

void BoardFiller::DropInFromAboveTheEdge(size_t firstNew) {
    // The refill rows start where the grid says; lifted together, the lowest clears the drawn top
    // edge, so the new pieces fall into view instead of appearing inside the board.
    const float edge = TopEdgeHeight();
    if (!std::isfinite(edge)) return;
    const auto& pieces = _board.bubblesGrid;
    // Starting from the edge means the lift is at least half a spacing. With the edge at 400, the
    // lowest new piece at 380 and a spacing of 50, all rise by 45 and the lowest ends at 425.
    float lowest = edge;
    for (size_t i = firstNew; i < pieces.size(); ++i)
        if (pieces[i]) lowest = std::min(lowest, pieces[i]->node().position().y);
    const float lift = edge + BubbleShooterLogic::BUBBLE_SPACING / 2 - lowest;
    if (lift <= 0) return;
    for (size_t i = firstNew; i < pieces.size(); ++i)
        if (Bubble* piece = pieces[i].get())
            piece->node().SetPosition(piece->node().position() + engine::Vec3{0, lift, 0});
}

float BoardFiller::TopEdgeHeight() const {
    const BoardInfo* info = _board._currentBoardInfo.get();
    // The edge is stored in the board info's own space, and a value that is not finite marks a
    // board without one.
    if (!info || !std::isfinite(info->topEdge)) return std::numeric_limits<float>::infinity();
    return info->node().TransformPoint({0, info->topEdge, 0}).y;
}

std::vector<std::string> BoardFiller::RecipeShapes() const {
    std::vector<std::string> shapes;
    // Goals without a shape are skipped and repeated shapes are kept, so positions here need not
    // match recipe ids.
    for (const Requirement& goal : _board._levelData->recipe)
        if (goal.shape) shapes.push_back(goal.shape->shapeTemplate);
    return shapes;
}
