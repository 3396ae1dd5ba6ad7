#pragma once

#include <cstddef>
#include <string>
#include <vector>

class Bubble;
class BubbleShooterLogic;

// Fills the board from a level's grid text, and tops it up from above its edge after a move.
class BoardFiller {
public:
    explicit BoardFiller(BubbleShooterLogic& board) : _board(board) {}

    void GenerateLevelFromTextAsset();
    void ReplenishBalls();
    // World height of the board's drawn top edge; infinite for a board without one.
    float TopEdgeHeight() const;
    // The shape templates of the level's goals, which the board is filled with.
    std::vector<std::string> RecipeShapes() const;

private:
    void DropInFromAboveTheEdge(size_t firstNew);
    Bubble* PlaceObstacle(int col, int row);

    BubbleShooterLogic& _board;
};
