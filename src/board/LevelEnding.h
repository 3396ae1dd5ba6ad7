#pragma once

#include "board/JoinGrid.h"
#include "platform/Ref.h"

#include <vector>

class Bubble;
class BubbleShooterLogic;

// Judges the board for a move left, wins and loses the level, and presents its end.
class LevelEnding {
public:
    explicit LevelEnding(BubbleShooterLogic& board) : _board(board) {}

    // The first fill falls in before the board is first judged for a move. `now`: the game clock's time.
    void ScheduleFirstMoveCheck(double now);
    void PresentEnd(float dt);
    void CheckValidMoves(double now);
    bool HasMovesLeft() const;
    std::vector<engine::Ref<Bubble>> FindHintChain() const;
    void CheckForGameOver();
    bool RecipeComplete() const;
    int GetRecipesLeft() const;
    void FailLevel(const char* title);
    // Wins the level once every goal is met; whether it did so now.
    bool WinIfComplete();

    bool won() const { return _won; }
    bool failed() const { return _failed; }
    bool over() const { return _won || _failed; }
    int starsEarned() const { return _starsEarned; }
    int score() const { return _score; }
    bool newBestScore() const { return _newBestScore; }

private:
    friend class BoardTestAccess;
    void EndLevel(bool won);
    void RecordWin();

    BubbleShooterLogic& _board;
    bool _won = false;
    bool _failed = false;
    float _timer = 0;
    double _timeToCheckMoves = 0;
    // The valid-move search's grid, kept so that a search allocates nothing.
    mutable JoinGrid _moveSearch;
    int _starsEarned = 0;
    int _score = 0;
    bool _newBestScore = false;
};
