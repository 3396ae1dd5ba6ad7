#include "board/BubbleShooterLogic.h"

#include "app/StaticSceneLoader.h"
#include "board/Bubble.h"
#include "levels/LevelManager.h"
#include "levels/LevelManagerHelper.h"
#include "levels/LevelProgression.h"
#include "platform/Application.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace {

constexpr float kRestSpeedSq = 10.0f * 10.0f;
// Slower than this, a piece the physics has not put to sleep yet counts as lying still: a piece
// that creeps at the rest speed may be tipping over an edge.
constexpr float kStillSpeedSq = 2.0f * 2.0f;

} // namespace

// ---------------------------------------------------------------- frame loop

void BubbleShooterLogic::Update() {
    // A board that is not set up has no level to take moves for, present or judge.
    if (!_initialised) {
        paused = true;
        return;
    }
    if (dragToChain) _selection.DetectTouch();
    _ending.PresentEnd(app().clock().deltaTime());
    TrackStillness();
    _ending.CheckValidMoves(app().clock().time());
    paused = !TakesMoves();
    moving = AnyPieceMoving();
}

bool BubbleShooterLogic::TakesMoves() const {
    const bool tapShown = TapToPlayDialog && TapToPlayDialog->activeInHierarchy();
    return !tapShown && !_ending.over() && !_resolution.resolving() && _moves >= 1 && !_gamePaused;
}

bool BubbleShooterLogic::AnyPieceMoving() const {
    return std::any_of(bubblesGrid.begin(), bubblesGrid.end(), [](const auto& p) {
        // Compares squared speeds, so no root is needed. A piece that drifts at a speed of 10 or
        // less counts as resting even if its body is still awake.
        return p && p->rigi && !p->rigi->IsSleeping() && p->rigi->velocity().SqrMagnitude() > kRestSpeedSq;
    });
}

void BubbleShooterLogic::StartChain() {
    if (!TakesMoves()) return;
    _resolution.NewMove();
    // A chain still held (by keys, when the pointer takes over) goes out without a move.
    DropChain();
}

void BubbleShooterLogic::PopChain() {
    if (TakesMoves())
        StartTask(_resolution.ProcessDragLine());
    else
        DropChain();
}

void BubbleShooterLogic::DropChain() {
    // A chain that resolves is no longer the player's to drop.
    if (_resolution.resolving()) return;
    if (_explosionSphere) _explosionSphere->SetActive(false);
    _selection.ClearSelectionLine();
    _resolution.RemoveMoveHighlights();
    _selection.line().clear();
}

void BubbleShooterLogic::ReleaseChain() {
    if (TakesMoves()) StartTask(_resolution.ProcessDragLine(true));
}

bool BubbleShooterLogic::BoardBusy() const {
    if (_selection.dragging() || _resolution.resolving() || _resolution.BlastsPending()) return true;
    return app().clock().time() - _stillSince < QUIET_TIME;
}

void BubbleShooterLogic::TrackStillness() {
    const bool stirring = std::any_of(bubblesGrid.begin(), bubblesGrid.end(), [](const auto& p) {
        return p && p->rigi && !p->rigi->IsSleeping() && p->rigi->velocity().SqrMagnitude() > kStillSpeedSq;
    });
    if (stirring) _stillSince = app().clock().time();
}

void BubbleShooterLogic::BoardChanged() {
    // Pieces set going by the change move only from the next physics step on.
    _stillSince = app().clock().time();
}

bool BubbleShooterLogic::Joins(const Bubble& member, const Bubble& candidate) {
    return BoardRules::Joins(member.colourId(), member.node().position(), candidate.colourId(),
                             candidate.node().position());
}

// ---------------------------------------------------------------- scenes

void BubbleShooterLogic::ReloadScene() {
    // The helper carries the restart across the scene load: InitialiseMachine reads isRestarting
    // to hide the start dialog. Without a level set up, the stored index stays as it is.
    if (auto* helper = LevelManagerHelper::Instance()) {
        helper->isRestarting = true;
        helper->currentLevelIndex = _level ? _level->GetCurrentLevelIndex() : helper->currentLevelIndex;
    }
    StaticSceneLoader::LoadScene(sceneBuildIndex);
}

void BubbleShooterLogic::LoadNextLevel() {
    // Loads the same scene as a restart but leaves the restart flag alone. NextLevel was already
    // called in ReportColour, when the goals were met.
    StaticSceneLoader::LoadScene(sceneBuildIndex);
}

// ---------------------------------------------------------------- what the dialogs show

int BubbleShooterLogic::score() const {
    if (starsEarned() > 0) return _ending.score();
    return _level ? BoardRules::ScoreFor(BoardRules::GoalPieces(_level->required, _counters), 0) : 0;
}

LevelWonPanel::Win BubbleShooterLogic::WinShown() const {
    LevelWonPanel::Win win;
    win.level = _level ? _level->currentLevelInitialised : 0;
    win.score = _ending.score();
    win.best = _level ? _level->Progress().BestScore(win.level) : 0;
    win.newBest = newBestScore();
    win.stars = starsEarned();
    return win;
}

std::vector<LevelGoalsPanel::Goal> BubbleShooterLogic::GoalsShown() const {
    std::vector<LevelGoalsPanel::Goal> goals;
    if (!_levelData || !_level) return goals;
    for (size_t i = 0; i < _levelData->recipe.size() && i < _level->required.size(); ++i)
        goals.push_back({_levelData->recipe[i], GoalColour(i), _level->required[i],
                         i < _counters.size() ? _counters[i] : 0});
    return goals;
}

engine::Color BubbleShooterLogic::GoalColour(size_t goal) const {
    if (!_levelData || goal >= _levelData->recipe.size()) return engine::Color::White();
    const Requirement& requirement = _levelData->recipe[goal];
    const engine::Template* tmpl = _setUp.ShapeTemplate(requirement);
    return tmpl && BoardRules::IsObstacleTemplate(tmpl->name) ? engine::Color::White()
                                                              : _setUp.ColourOf(requirement.colorId);
}
