#pragma once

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
    static constexpr float kTop = 900.0f;

    // Capacities come from the catalogue's board notes, read when a board is made.
    static const std::vector<std::string>& Names();
    static void Register(engine::Application& app, const GameAssets& assets);
};
