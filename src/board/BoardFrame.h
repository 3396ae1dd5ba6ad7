#pragma once

#include "platform/render/Rect.h"

#include <optional>

namespace engine {
class Camera;
}

class BubbleShooterLogic;

// Where the board shows: the frame of its picture, in world units and in the window's pixels (origin
// at the bottom-left, as the pointer and the dump's pieces are given). None while no board is set up.
class BoardFrame {
public:
    static std::optional<engine::Rect> World(const BubbleShooterLogic& board);
    static std::optional<engine::Rect> OnScreen(const BubbleShooterLogic& board,
                                                const engine::Camera& camera);
};
