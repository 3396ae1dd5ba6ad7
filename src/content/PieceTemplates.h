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
    static constexpr float kPieceSize = 50.0f;
    // The round piece's radius: what the board's fill is reckoned in.
    static constexpr float kColliderRadius = PieceOutline::kRoundRadius;

    // Every piece kind's template, in the order of PieceKinds.
    static const std::vector<std::string>& Names();
    static void Register(engine::Application& app, const GameAssets& assets);
};
