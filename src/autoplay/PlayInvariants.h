#pragma once

#include <string>

class BubbleShooterLogic;

// The rules every play must keep, checked after each frame: one end only, every piece inside the
// board, no goal counter past its goal, no fewer than zero moves.
class PlayInvariants {
public:
    // The first rule the board breaks now, as a sentence; empty while every rule holds.
    std::string Check(const BubbleShooterLogic& board);

private:
    static std::string PieceOutside(const BubbleShooterLogic& board);
    static std::string CounterPastGoal(const BubbleShooterLogic& board);
    std::string SecondEnd(const BubbleShooterLogic& board);

    bool _wonShown = false;
    bool _lostShown = false;
};
