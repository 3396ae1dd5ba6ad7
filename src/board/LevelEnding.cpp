#include "board/LevelEnding.h"

#include "app/GameEventsManager.h"
#include "audio/SoundManager.h"
#include "board/BoardSounds.h"
#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "board/ColourCounter.h"
#include "board/WinBonus.h"
#include "levels/LevelManager.h"
#include "platform/ui/Text.h"
#include "ui/ScreenTexts.h"

#include <algorithm>
#include <string>

using tessel::SoundClipId;

namespace {

constexpr double kFirstMoveCheckDelay = 5.0;
// An ended level stays on the board this long before its dialog comes up.
constexpr float kEndPause = 0.75f;

} // namespace

void LevelEnding::ScheduleFirstMoveCheck(double now) {
    _timeToCheckMoves = now + kFirstMoveCheckDelay;
}

void LevelEnding::PresentEnd(float dt) {
    // A level ends one way only; the timer belongs to that end.
    engine::Node* dialog = _won ? _board.YouWonDialog.get() : _failed ? _board.GameOverDialog.get() : nullptr;
    if (!dialog || dialog->activeSelf()) return;
    _timer += dt;
    if (_timer > kEndPause) EndLevel(_won);
}

void LevelEnding::CheckValidMoves(double now) {
    if (over()) return;
    if (now <= _timeToCheckMoves) return;
    // A check that is due waits for the board to come to rest and then runs at once.
    if (_board.BoardBusy()) return;
    _timeToCheckMoves = now + BubbleShooterLogic::TIME_BETWEEN_MOVE_CHECKS;
    // Out of moves with a blast piece on the board, input stays blocked for good once nothing is
    // resolving, so the level is lost rather than stuck.
    if (_board._moves < 1 && !RecipeComplete()) {
        FailLevel(_board.outOfMovesTitle);
        return;
    }
    if (!HasMovesLeft()) FailLevel(ScreenTexts::kNoValidMoves);
}

std::vector<engine::Ref<Bubble>> LevelEnding::FindHintChain() const {
    std::vector<Bubble*> open;
    for (const auto& p : _board.bubblesGrid)
        if (p && p->isSelectable && !p->IsDestroying()) open.push_back(p.get());
    std::vector<engine::Ref<Bubble>> best;
    std::vector<bool> seen(open.size(), false);
    for (size_t start = 0; start < open.size(); ++start) {
        if (seen[start]) continue;
        // Every piece the group reaches through touching pieces of its colour can join one chain.
        std::vector<size_t> group{start};
        seen[start] = true;
        for (size_t g = 0; g < group.size(); ++g) {
            const Bubble& at = *open[group[g]];
            for (size_t j = 0; j < open.size(); ++j) {
                if (seen[j] || !BubbleShooterLogic::Joins(at, *open[j])) continue;
                seen[j] = true;
                group.push_back(j);
            }
        }
        if (group.size() < static_cast<size_t>(BoardRules::kShortestChain) || group.size() <= best.size())
            continue;
        best.clear();
        for (const size_t g : group) best.emplace_back(open[g]);
    }
    return best;
}

bool LevelEnding::HasMovesLeft() const {
    // Counts a pair exactly when a drag could join it: a wider reach would keep a board that
    // cannot be played from ever ending.
    _moveSearch.Clear(_board.bubblesGrid.size());
    for (const auto& piece : _board.bubblesGrid) {
        const Bubble* p = piece.get();
        if (p && p->isSelectable && _moveSearch.AddAndFindJoin(p->node().position(), p->colourId()))
            return true;
    }
    return false;
}

void LevelEnding::CheckForGameOver() {
    if (_board._moves > 0) return;
    const auto& pieces = _board.bubblesGrid;
    if (std::any_of(pieces.begin(), pieces.end(), [](const auto& p) { return p && p->IsBlast; })) return;
    if (_failed) return;
    if (RecipeComplete()) return;
    FailLevel(_board.outOfMovesTitle);
}

void LevelEnding::FailLevel(const char* title) {
    if (over()) return;
    _failed = true;
    if (_board._failTitle) _board._failTitle->text = title;
}

bool LevelEnding::WinIfComplete() {
    if (!RecipeComplete() || over()) return false;
    _timer = 0;
    _won = true;
    _board._level->NextLevel();
    return true;
}

bool LevelEnding::RecipeComplete() const {
    for (const auto& c : _board.Counters)
        if (c && c->required() >= 1 && c->GetGoalLeft() != 0) return false;
    return true;
}

int LevelEnding::GetRecipesLeft() const {
    int left = 0;
    for (const auto& c : _board.Counters)
        if (c) left += c->GetGoalLeft();
    return left;
}

void LevelEnding::EndLevel(bool won) {
    const std::string levelId = "Level" + std::to_string(_board._level->GetCurrentLevel());
    const float score = won ? static_cast<float>(_board._moves) : static_cast<float>(GetRecipesLeft());
    if (auto* events = GameEventsManager::Instance()) events->OnGameLevelFinished(won, score, levelId);
    if (won) {
        RecordWin();
        _board.YouWonDialog->SetActive(true);
        if (_board.winBonus)
            _board.winBonus->Play();
        else if (_board.wonPanel)
            _board.wonPanel->Show(_board.WinShown());
    } else {
        _board.GameOverDialog->SetActive(true);
        if (_board.lostGoals) _board.lostGoals->ShowLeft(_board.GoalsShown());
    }
    if (auto* sound = tessel::SoundManager::instance())
        sound->setVolumeState(tessel::VolumeState::ONLY_FX, false);
    BoardSounds::Play(won ? SoundClipId::CROWD : SoundClipId::ERROR);
}

void LevelEnding::RecordWin() {
    LevelManager& level = *_board._level;
    _starsEarned = BoardRules::StarsFor(_board._moves, level.MaxMoves);
    _score = BoardRules::ScoreFor(BoardRules::GoalPieces(level.required, _board._counters), _board._moves);
    _newBestScore = level.RecordWin(level.currentLevelInitialised, _starsEarned, _score);
}
