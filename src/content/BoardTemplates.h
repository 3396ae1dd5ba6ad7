#pragma once

#include "platform/Math.h"

#include <string>
#include <vector>

namespace engine {
class Application;
}
class GameAssets;

// The containers the pieces fall into: static walls and the BoardInfo with the board's capacity.
class BoardTemplates {
public:
    // Inner edges of every board, in board units; pieces are placed between x −200 and 103.
    static constexpr float kLeft = -226.0f;
    static constexpr float kRight = 128.0f;
    static constexpr float kFloor = 300.0f;
    // The walls go on far above the drawn top edge, so a refill dropped in from out of sight stays in.
    static constexpr float kWallTop = 1500.0f;

    // Capacities come from the catalogue's board notes, read when a board is made.
    static const std::vector<std::string>& Names();
    static void Register(engine::Application& app, const GameAssets& assets);
    // Each board's picture is fitted to its capacity, so it is defined once the catalogue is loaded.
    static void DefinePanels(engine::Application& app, const GameAssets& assets);
    // The walls of a board, from the top of the left wall round to the top of the right one.
    static std::vector<engine::Vec2> Walls(const std::string& name);
    // Where the drawn board ends at the top: a little above the pile of `pieces` resting in `walls`, round
    // ones unless their mean area is given.
    static float TopEdge(const std::vector<engine::Vec2>& walls, int pieces);
    static float TopEdge(const std::vector<engine::Vec2>& walls, int pieces, float pieceArea);
};
