/*
 * Describes the active scene's board as a JSON object and writes such text to a file. State finds
 * the board and gathers its goals, pieces and frame into one object, and Describe turns that into
 * indented text. Pixel positions come from the main camera: without one the frame is null and each
 * piece's screen position is zero.
 */
#include "board/BoardStateDump.h"

#include "board/BoardFrame.h"
#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "board/ColourCounter.h"
#include "levels/LevelData.h"
#include "levels/LevelManager.h"
#include "levels/ShapeDefinition.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

// The first board met, going through the root nodes in order, stands for the scene.
BubbleShooterLogic* FindBoard(engine::Application& app) {
    for (engine::Node* root : app.scenes().GetActiveScene().GetRootNodes())
        if (auto* board = root->GetComponentInChildren<BubbleShooterLogic>(true)) return board;
    return nullptr;
}

nlohmann::json Goals(const BubbleShooterLogic& board) {
    nlohmann::json goals = nlohmann::json::array();
    const LevelData* data = board.levelData();
    const LevelManager* level = board.levelManager();
    // Without level data the result is an empty array, not null, so a reader can loop over it
    // either way.
    if (!data || !level) return goals;
    for (size_t i = 0; i < data->recipe.size(); ++i) {
        const auto& goal = data->recipe[i];
        // The recipe sets the number of entries, and a shorter list of required or collected
        // amounts counts as 0. What is left stops at zero: 12 collected of 10 required leaves 0,
        // not -2.
        const int required = i < level->required.size() ? level->required[i] : 0;
        const int collected = i < board.collected().size() ? board.collected()[i] : 0;
        goals.push_back({{"colorId", goal.colorId},
                         {"shape", goal.shape ? goal.shape->shapeTemplate : std::string()},
                         {"required", required},
                         {"collected", collected},
                         {"left", std::max(0, required - collected)}});
    }
    return goals;
}

nlohmann::json Pieces(engine::Application& app, const BubbleShooterLogic& board) {
    nlohmann::json pieces = nlohmann::json::array();
    engine::Camera* camera = engine::Camera::main(app);
    for (const auto& ref : board.pieces()) {
        const Bubble* p = ref.get();
        // Empty slots are left out, so a position in this array need not match one in the board's
        // own list.
        if (!p) continue;
        const engine::Vec3 world = p->node().position();
        const engine::Vec3 screen = camera ? camera->WorldToScreenPoint(world) : engine::Vec3{};
        pieces.push_back({{"name", p->node().name()},
                          {"colorId", p->colourId()},
                          {"recipeId", p->GetRecipeId()},
                          {"selectable", p->isSelectable},
                          {"blast", p->IsBlast},
                          {"x", world.x},
                          {"y", world.y},
                          {"screenX", screen.x},
                          {"screenY", screen.y}});
    }
    return pieces;
}

nlohmann::json FrameOnScreen(engine::Application& app, const BubbleShooterLogic& board) {
    const engine::Camera* camera = engine::Camera::main(app);
    const std::optional<engine::Rect> frame = camera ? BoardFrame::OnScreen(board, *camera) : std::nullopt;
    // Becomes a JSON null, so the key stays present in the state.
    if (!frame) return nullptr;
    return {{"x", frame->x}, {"y", frame->y}, {"width", frame->width}, {"height", frame->height}};
}

} // namespace

std::string BoardStateDump::Describe(engine::Application& app) {
    // Indents by two spaces. Strings such as node names must be valid UTF-8, as dump throws on
    // others.
    return State(app).dump(2);
}

nlohmann::json BoardStateDump::State(engine::Application& app) {
    BubbleShooterLogic* board = FindBoard(app);
    const std::string scene = app.scenes().GetActiveScene().name();
    // No board, or one whose level is not set up yet (behind the home screen).
    if (!board || !board->levelManager()) return nlohmann::json{{"scene", scene}, {"board", nullptr}};
    // The values are copied as they stand now, so the object does not follow later changes on the
    // board. The level manager is read directly here and relies on the check above.
    nlohmann::json state = {
        {"scene", scene},
        {"level", board->levelManager()->currentLevelInitialised},
        {"movesLeft", board->movesLeft()},
        {"score", board->score()},
        {"boardRect", FrameOnScreen(app, *board)},
        {"failTitle", board->_failTitle ? board->_failTitle->text : std::string()},
        {"won", board->won()},
        {"failed", board->failed()},
        {"tapToPlayShown", board->TapToPlayDialog && board->TapToPlayDialog->activeSelf()},
        {"goals", Goals(*board)},
        {"pieces", Pieces(app, *board)},
    };
    return state;
}

bool BoardStateDump::Write(const std::string& text, const std::filesystem::path& file) {
    // Replaces a file that is already there, but creates no missing folders. A failed opening
    // leaves the stream in a failed state through the writes, so the one test after them catches
    // it too.
    std::ofstream out(file);
    out << text << '\n';
    if (!out) {
        engine::Log::Error("cannot write the board state to " + file.string());
        return false;
    }
    return true;
}
