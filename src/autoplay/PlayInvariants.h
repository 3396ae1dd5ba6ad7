#pragma once

#include <string>

class BubbleShooterLogic;

// The rules every play must keep, checked after each frame: one end only, every piece inside the
// board, no goal counter past its goal, no fewer than zero moves.
class PlayInvariants {
public:
    // The inside of the board's walls, in world units.
    struct Walls {
        float left, right, floor, top;
    };
    // The main game's boards, with the height a refill or a blast may reach; the shooting board.
    static Walls MainBoard();
    static Walls ShootingBoard();

    explicit PlayInvariants(Walls walls = MainBoard()) : _walls(walls) {}

    // The first rule the board breaks now, as a sentence; empty while every rule holds.
    std::string Check(const BubbleShooterLogic& board);

private:
    std::string PieceOutside(const BubbleShooterLogic& board) const;
    static std::string CounterPastGoal(const BubbleShooterLogic& board);
    std::string SecondEnd(const BubbleShooterLogic& board);

    Walls _walls;
    bool _wonShown = false;
    bool _lostShown = false;
};
