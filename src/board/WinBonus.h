#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Node;
class Text;
struct Template;
} // namespace engine

class Bubble;
class BubbleShooterLogic;

// The win's bonus, on the win dialog: once the win is recorded, each move left turns into its points
// while the player watches, the moves label counting down and a piece popping for each (every fifth,
// and the last, bursts and pushes its neighbours); then the win card shows. A tap, Enter or Space turns
// every move left in at once: the total is the same, only sooner.
class WinBonus : public engine::Component {
public:
    // The time between two moves turned in, shorter when there are many, so the whole bonus lasts at
    // most MOST_SECONDS; the pause before the first and after the last.
    static constexpr double STEP_SECONDS = 0.16;
    static constexpr double MOST_SECONDS = 2.4;
    static constexpr double PAUSE_SECONDS = 0.35;
    static constexpr int BURST_EVERY = 5;

    // Authored
    engine::Ref<BubbleShooterLogic> board;
    // The win card, shown once every move is turned in.
    engine::Ref<engine::Node> card;
    engine::Ref<engine::Text> movesLabel;
    const engine::Template* popTemplate = nullptr;
    const engine::Template* burstTemplate = nullptr;

    // Starts the bonus from the moves the board's recorded win counted.
    void Play();
    void Skip();
    bool playing() const { return _playing; }
    // The moves left not yet turned into points.
    int movesToTurnIn() const { return _left; }
    // The score as the screen shows it: the board's, less the moves still to turn in.
    int ShownScore() const;

protected:
    void Update() override;

private:
    void TurnInOne();
    Bubble* NextPiece() const;
    void Burst(const Bubble& piece);
    void ShowMovesLeft();
    void Finish();

    bool _playing = false;
    int _left = 0;
    int _turnedIn = 0;
    double _step = STEP_SECONDS;
    double _nextAt = 0;
};
