#pragma once

#include "platform/Math.h"

#include <string>
#include <vector>

namespace engine {
class Application;
}
class GameAssets;

// The templates of the aim-and-shoot mode: pieces that rise and pack under the board's ceiling, the
// tall board they hang in, and the aiming dot.
class ShooterTemplates {
public:
    static constexpr const char* kBoard = "BoardShooter";
    static constexpr const char* kAimDot = "AimDot";
    // Reversed and weaker than the world's gravity: pieces drift up and settle against the ceiling.
    static constexpr float kRisingGravityScale = -0.4f;

    // The board's inner edges in world units. The board controller stands at kBoardPosition, so its
    // grid rows start just under the ceiling and its columns are centred on the shooting camera.
    static constexpr float kLeft = -415.0f;
    static constexpr float kRight = 55.0f;
    static constexpr float kCeiling = -100.0f;
    // Below the bottom launch position: the projectile rests inside the frame, in a band of its own
    // under the pile, and banks off the same walls the pieces stand between.
    static constexpr float kFloor = -1565.0f;
    static constexpr engine::Vec3 kBoardPosition{-82, -925, 0};
    // The backdrop's size, walls included.
    static engine::Vec2 PanelSize();

    // The rising pieces, one per piece kind the shooting board has: "RisingCircle" rises as "PieceCircle"
    // falls.
    static const std::vector<std::string>& PieceNames();
    static std::vector<std::string> Names();
    // After PieceTemplates::Register: each rising piece is built as its falling counterpart.
    static void Register(engine::Application& app, const GameAssets& assets);
};
