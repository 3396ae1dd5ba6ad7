#pragma once

#include "content/PieceOutline.h"

#include <string>
#include <vector>

namespace engine {
class Application;
}
class GameAssets;

// The board pieces: one template per piece shape, the obstacle and the blast piece.
class PieceTemplates {
public:
    static constexpr const char* kBlast = "PieceBlast";
    static constexpr float kPieceSize = 50.0f;
    // The round piece's radius: what the board's fill is reckoned in.
    static constexpr float kColliderRadius = PieceOutline::kRoundRadius;

    static const std::vector<std::string>& Names();
    // The picture of a piece template: "PieceStar" is drawn by "piece_star".
    static std::string SpriteFor(const std::string& templateName);
    static void Register(engine::Application& app, const GameAssets& assets);
};
