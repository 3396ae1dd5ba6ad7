/*
 * Brings a level onto the board once: picks the progression, initialises the level, resets moves
 * and counters, clears old pieces, fills the grid and readies the panels. The grid comes either
 * from the level's own layout or from RandomFill, which places pieces through PlacePiece. Nearly
 * all state lives in the board object, so the order in InitialiseMachine matters: the helpers read
 * _levelData, _currentBoardInfo and _level, which must be set before the fill.
 */
#include "board/LevelStarter.h"

#include "audio/SoundManager.h"
#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "levels/BoardInfo.h"
#include "levels/LevelManager.h"
#include "levels/LevelManagerHelper.h"
#include "levels/LevelProgression.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "ui/ScreenTexts.h"

#include <algorithm>
#include <cmath>

using tessel::SoundClipId;
using tessel::SoundManager;

void LevelStarter::InitialiseMachine() {
    BubbleShooterLogic& b = _board;
    if (b._initialised) return;
    // Must come before InitLevel and the level lookup, which both read the chosen progression.
    if (b.recordCreativeMode) b.progression = b.creativeProgression;
    if (auto* sound = SoundManager::instance()) sound->playLoop(SoundClipId::MUSIC);
    if (b.TapToPlayDialog) b.TapToPlayDialog->SetActive(true);

    // A restarted level is one the player has just seen; it starts without the start dialog.
    const auto* helper = LevelManagerHelper::Instance();
    // Read before the level is initialised, so the choice rests on the flag as it stood on entry.
    // Without a helper the start counts as a first play.
    const bool replay = helper && helper->isRestarting;
    b._level = &b.node().AddComponent<LevelManager>();
    b._level->track = b.progressTrack;
    b._level->InitLevel(*b.levelGenerator, *b.progression);
    if (replay && b.TapToPlayDialog) b.TapToPlayDialog->SetActive(false);
    if (b.level) b.level->text = ScreenTexts::Level(b._level->GetCurrentLevel());

    // Points into the progression's list instead of copying the entry, so that list must not be
    // rebuilt while the level is in use.
    b._levelData = &b.progression->levels[b._level->GetCurrentLevelIndex()];
    b._currentBoardInfo = b._level->GetBoardInfo();
    if (b._currentBoardInfo) b._currentBoardInfo->FitTopEdge(b._filler.RecipeShapes());
    b._moves = b._level->MaxMoves;
    b._counters.assign(b._level->required.size(), 0);
    b._initialised = true;

    ClearAllBubbles();
    b._counter = BubbleShooterLogic::SHOTS_AT_START;
    b.node().SetPosition(b.boardPosition);
    b.bubblesGrid.clear();
    // Drops refs to pieces of the cleared board, so no old blast area carries over.
    b._selection.blastArea().clear();

    const int maxCount = MaxCount();
    const int obstacleCount = TargetObstacles(maxCount);
    if (b._levelData->levelGrid)
        b._filler.GenerateLevelFromTextAsset();
    else
        RandomFill(maxCount, obstacleCount);

    b._panels.SetUp(*b._levelData, b.app().screen());
    // The backdrop shows the level's scenery now; the colour is still drawn, for the draws after it
    // (the refills) follow from the shared generator.
    b.progression->GetRandomBGColor();
    b._ending.ScheduleFirstMoveCheck(b.app().clock().time());
    b.BoardChanged();
    if (b.readyGoals) b.readyGoals->ShowGoals(b.GoalsShown(), b._moves);
}

// Null when the goal has no shape or no template is found; callers must check.
const engine::Template* LevelStarter::ShapeTemplate(const Requirement& goal) const {
    return goal.shape ? _board.app().templates().Find(goal.shape->shapeTemplate) : nullptr;
}

// Ids outside the palette give white: with five colours, 0 to 4 are looked up, while -1 and 5 are
// not.
engine::Color LevelStarter::ColourOf(int colourId) const {
    const auto& colours = _board.progression->shapeColors;
    return colourId >= 0 && colourId < static_cast<int>(colours.size()) ? colours[colourId]
                                                                        : engine::Color::White();
}

// The board info can only lower the limit: 8 by 10 places with a maximum of 60 gives 60, with a
// maximum of 100 gives 80.
int LevelStarter::MaxCount() const {
    const int places = _board.GridWidth * _board.GridHeight;
    return _board._currentBoardInfo ? std::min(places, _board._currentBoardInfo->maxPieceCount) : places;
}

int LevelStarter::TargetObstacles(int maxCount) const {
    if (!_board._levelData->hasObstacles) return 0;
    return BoardRules::ObstacleCount(_board._levelData->obstaclesPercentage, maxCount);
}

// Fills row by row from row 0 until maxCount is reached, leaving later places empty. With a width
// of 8 and a limit of 20, rows 0 and 1 are full and row 2 gets four pieces.
void LevelStarter::RandomFill(int maxCount, int obstacleCount) {
    int placed = 0;
    int obstaclesPlaced = 0;
    for (int row = 0; row < _board.GridHeight && placed < maxCount; ++row) {
        for (int col = 0; col < _board.GridWidth && placed < maxCount; ++col) {
            // The argument turns true once the obstacle target is met; with a target of 0 it is
            // true from the first draw.
            const int id = _board._level->GetRecipeItem(obstaclesPlaced >= obstacleCount);
            // A negative id ends the whole fill, not just this place, and must never reach the
            // recipe index below.
            if (id < 0) return;
            const Requirement& goal = _board._levelData->recipe[id];
            const engine::Template* tmpl = ShapeTemplate(goal);
            if (!tmpl) return;
            engine::Color colour = ColourOf(goal.colorId);
            // Obstacles are drawn white, but the goal's colour id is still passed on to the piece.
            if (BoardRules::IsObstacleTemplate(tmpl->name)) {
                colour = engine::Color::White();
                ++obstaclesPlaced;
            }
            PlacePiece(*tmpl, col, row, id, goal.colorId, colour);
            ++placed;
        }
    }
}

// Creates the piece under the board's node and registers it in bubblesGrid. A template without a
// Bubble is logged, its clone destroyed and null returned, so the grid never receives an empty
// entry here.
Bubble* LevelStarter::PlacePiece(const engine::Template& tmpl, int col, int row, int recipeId, int colourId,
                                 engine::Color colour) {
    engine::Node& clone = _board.app().sceneGraph().Instantiate(tmpl, &_board.node());
    auto* piece = clone.GetComponent<Bubble>();
    if (!piece) {
        engine::Log::Error("template " + tmpl.name + " carries no piece");
        clone.Destroy();
        return nullptr;
    }
    piece->Initialise(col, row, recipeId, colourId, colour);
    // Out of sight above the board's top edge until it falls in.
    const float topEdge = _board._filler.TopEdgeHeight();
    // A top edge that is not finite means there is nothing to clip against.
    if (piece->mr && std::isfinite(topEdge)) piece->mr->clipAbove = topEdge;
    if (piece->IsBlast) {
        engine::Ref<BubbleShooterLogic> self(&_board);
        // The board is held by a ref and tested when the piece goes, as it may be gone by then.
        // The raw piece pointer is enough because the callback is stored in that piece's own list.
        piece->OnBeforeDestroy.push_back([self, piece](engine::Vec3 pos, int power) {
            if (!self) return;
            self->_resolution.BlastWentOff(*piece);
            self->OnBlastDestroyed(pos, power);
        });
    }
    _board.bubblesGrid.emplace_back(piece);
    return piece;
}

// Destroys every child of the board's node, listed in bubblesGrid or not, so it has to run before
// the new pieces are placed.
void LevelStarter::ClearAllBubbles() {
    for (const auto& child : _board.node().children()) child->Destroy();
}
