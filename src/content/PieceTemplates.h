#pragma once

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
    // Slightly under half the drawn size, so pieces resting side by side stay within touching distance.
    static constexpr float kColliderRadius = 23.5f;

    static const std::vector<std::string>& Names();
    // The picture of a piece template: "PieceStar" is drawn by "piece_star".
    static std::string SpriteFor(const std::string& templateName);
    static void Register(engine::Application& app, const GameAssets& assets);
};
