#pragma once

#include "platform/Math.h"

namespace engine {
struct Template;
}

class Bubble;
class BubbleShooterLogic;
struct Requirement;

// Sets a level up on the board: its level manager, the first fill, the panels and the background;
// and places the pieces every fill is made of.
class LevelStarter {
public:
    explicit LevelStarter(BubbleShooterLogic& board) : _board(board) {}

    void InitialiseMachine();
    Bubble* PlacePiece(const engine::Template& tmpl, int col, int row, int recipeId, int colourId,
                       engine::Color colour);
    // The most pieces the board holds at once.
    int MaxCount() const;
    engine::Color ColourOf(int colourId) const;
    const engine::Template* ShapeTemplate(const Requirement& goal) const;
    int TargetObstacles(int maxCount) const;

private:
    void RandomFill(int maxCount, int obstacleCount);
    void ClearAllBubbles();

    BubbleShooterLogic& _board;
};
