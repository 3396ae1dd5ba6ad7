#include "levels/LevelManager.h"

#include "app/GameEventsManager.h"
#include "app/LevelNumber.h"
#include "levels/LevelManagerHelper.h"
#include "levels/TailDifficulty.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RandomGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>

int32_t LevelManager::GetCurrentLevel() const {
    if (const auto* helper = LevelManagerHelper::Instance(); helper && helper->chosenLevel > 0)
        return helper->chosenLevel;
    return Progress().CurrentLevel();
}

PlayerProgress LevelManager::Progress() const {
    return PlayerProgress(app().settings(), track);
}

void LevelManager::NextLevel() {
    // The last level number is played again and again rather than counted past.
    const int32_t current = GetCurrentLevel();
    const int32_t next = current < LevelNumber::kHighest ? current + 1 : current;
    auto* helper = LevelManagerHelper::Instance();
    if (helper && helper->chosenLevel > 0) helper->chosenLevel = next;
    if (helper && helper->keepStoredProgress) return;
    PlayerProgress progress = Progress();
    progress.Reach(next);
    // A replay that has caught up with the stored level goes on as plain play.
    if (helper && helper->chosenLevel == progress.CurrentLevel()) helper->chosenLevel = 0;
}

bool LevelManager::RecordWin(int32_t level, int stars, int score) {
    if (const auto* helper = LevelManagerHelper::Instance(); helper && helper->keepStoredProgress)
        return false;
    return Progress().RecordWin(level, stars, score);
}

// _lvlData points into the progression that is passed in, so CompleteGoals changes the loaded
// catalogue itself. Shapes and amounts it fills in are still there when the same record is played
// again. Both arguments must outlive this component's use of them, because only their addresses
// are kept.
void LevelManager::InitLevel(RandomLevelGenerator& data, LevelProgression& progression) {
    ballsCounter = 0;
    _data = &data;
    _progression = &progression;
    const int32_t n = GetCurrentLevel();
    currentLevelInitialised = n;
    WarnOfStoredNumberBelowOne();
    // On failure _lvlData is null, which makes PieceLimitSpent true, so later piece requests get
    // -1 instead of reading a missing record.
    if (!ChooseLevel(n)) return;
    if (!_lvlData->recipe.empty()) CompleteGoals();
    CloneBoard();
    ReportLevelStart(n);
    // Everything drawn from here on, and the board's first fill after it, follows from the level number.
    engine::Random::InitState(n);
    // This must precede ComputeMoves, which picks its factor by TotalRequired. The draws made
    // before the seeding, such as goal colours and a random board name, do not follow from the
    // level number.
    DrawTotalRequired();
    ComputeMoves();
}

void LevelManager::WarnOfStoredNumberBelowOne() const {
    if (const int stored = app().settings().GetInt(track.levelKey, 1); stored < 1)
        engine::Log::Warning("LevelManager: stored " + std::string(track.levelKey) + " " +
                             std::to_string(stored) + " is below 1; level 1 is played");
}

bool LevelManager::ChooseLevel(int32_t levelNumber) {
    const int32_t index = ChooseLevelIndex(levelNumber);
    const size_t count = _progression->levels.size();
    // Level 0 would ask for record -1 and end here; so would an empty catalogue, whatever the
    // level number.
    if (index < 0 || static_cast<size_t>(index) >= count) {
        engine::Log::Error("LevelManager: level " + std::to_string(levelNumber) + " needs record " +
                           std::to_string(index) + ", outside the catalogue's " + std::to_string(count) +
                           " records; the level is not set up");
        _lvlData = nullptr;
        return false;
    }
    _currentLevelIndex = index;
    _lvlData = &_progression->levels[static_cast<size_t>(index)];
    return true;
}

int32_t LevelManager::ChooseLevelIndex(int32_t levelNumber) {
    LevelManagerHelper* helper = LevelManagerHelper::Instance();
    const auto count = static_cast<int32_t>(_progression->levels.size());
    if (levelNumber <= count) {
        if (helper && helper->isRestarting) helper->isRestarting = false;
        return levelNumber - 1;
    }
    if (helper && helper->isRestarting) {
        helper->isRestarting = false;
        return helper->currentLevelIndex;
    }
    return RecordPastTheCatalogue(levelNumber, _progression->repeatFromIndex, count);
}

int32_t LevelManager::RecordPastTheCatalogue(int32_t levelNumber, int32_t repeatFromIndex, int32_t count) {
    const auto [first, end] =
        TailDifficulty::Stretch(TailDifficulty::Band(levelNumber, count), repeatFromIndex, count);
    // Drawn from the level number, as everything else about a level is, so that a level past the
    // records is one board however often and in whichever run it is played.
    engine::RandomGenerator draw(static_cast<uint64_t>(levelNumber));
    return draw.Range(first, end);
}

void LevelManager::CompleteGoals() {
    // Holds the palette indexes that no goal has taken yet; it shrinks as the loop goes, so goal
    // order affects which colours remain for a random draw.
    std::vector<int32_t> freeColours;
    for (size_t i = 0; i < _progression->shapeColors.size(); ++i)
        freeColours.push_back(static_cast<int32_t>(i));
    std::vector<int32_t> usedColours;
    for (auto& goal : _lvlData->recipe) {
        if (!goal.shape) goal.shape = _progression->GetRandomShape(_lvlData->usedShapeIDs);
        if (_lvlData->randomizeColors) goal.colorId = _progression->GetRandomColorId(freeColours);
        usedColours.push_back(goal.colorId);
        // An authored colour may repeat or lie outside the palette, in which case there is nothing
        // to erase.
        if (auto it = std::find(freeColours.begin(), freeColours.end(), goal.colorId);
            it != freeColours.end())
            freeColours.erase(it);
        // Zero or less means the amount is left open. A draw of 4 with a multiplier of 5 gives 20,
        // and a positive result is kept in the record, so it is not drawn again.
        if (goal.value <= 0) {
            const int32_t c =
                engine::Random::Range(_data->EachColourMinimumRequired, _data->EachColourMaximumRequired);
            goal.value = c * _data->EachColourMultiplier;
        }
    }
    _lvlData->usedColorIds = usedColours;
}

void LevelManager::CloneBoard() {
    const std::string name =
        _lvlData->boardShapeTemplate ? *_lvlData->boardShapeTemplate : _progression->GetRandomBoardTemplate();
    // The catalogue names the board, so a name nobody registered is bad data, not a fault of the code.
    if (!app().templates().Contains(name)) {
        engine::Log::Error("LevelManager: board template \"" + name +
                           "\" is not registered; no board is cloned");
        // Dropping the reference makes GetBoardInfo return null rather than the info of an earlier
        // board.
        _instantiatedBoard.Reset();
        return;
    }
    // Built as a root first, so its own placement is its world placement, then moved under the
    // parent without changing where it stands.
    engine::Node& clone = app().sceneGraph().Instantiate(*app().templates().Find(name), nullptr);
    clone.SetParent(node().parent(), true);
    _instantiatedBoard = engine::Ref<engine::Node>(clone);
}

void LevelManager::ReportLevelStart(int32_t levelNumber) {
    GameEventsManager* events = GameEventsManager::Instance();
    if (!events) {
        engine::Log::Warning("LevelManager: no GameEventsManager; the start of level " +
                             std::to_string(levelNumber) + " is not reported");
        return;
    }
    events->OnGameLevelStarted("Level" + std::to_string(levelNumber));
}

void LevelManager::DrawTotalRequired() {
    const auto& candidates = _data->MaxRandomColoursAvailable;
    const int32_t k = engine::Random::Range(0, static_cast<int32_t>(candidates.size()));
    // An empty list gives 0, for which MovesFactor falls back to its default of 0.18.
    TotalRequired = candidates.empty() ? 0 : candidates[static_cast<size_t>(k)];
}

void LevelManager::ComputeMoves() {
    // Past the catalogue a band asks for more of the pieces the refills bring, in a few more moves; a
    // board that is not refilled holds no more pieces than it starts with, nor the board more crates.
    const int32_t band =
        _lvlData->shouldReplenish
            ? TailDifficulty::Band(currentLevelInitialised, static_cast<int32_t>(_progression->levels.size()))
            : 0;
    required.clear();
    int64_t sum = 0;
    for (const auto& goal : _lvlData->recipe) {
        required.push_back(goal.IsObstacleGoal() ? goal.value : TailDifficulty::GoalCount(goal.value, band));
        sum += goal.value;
    }
    MaxMoves = TailDifficulty::Moves(
        _lvlData->moves == -1 ? ComputeMaxMoves(TotalRequired, sum, *_data) : _lvlData->moves, band);
}

float LevelManager::MovesFactor(int32_t totalRequired) {
    switch (totalRequired) {
    case 1:
        return 0.3f;
    case 2:
        return 0.25f;
    case 3:
        return 0.2f;
    case 4:
        return 0.15f;
    default:
        return 0.18f;
    }
}

// Multiplies the sum of the goal amounts by the factor, rounds, and clamps to the authored limits.
// With totalRequired 2 and a sum of 50 the product is 12.5, which rounds to 12; a MovesMinimum of
// 15 would raise that to 15.
int32_t LevelManager::ComputeMaxMoves(int32_t totalRequired, int64_t requiredSum,
                                      const RandomLevelGenerator& data) {
    const float product = MovesFactor(totalRequired) * static_cast<float>(requiredSum);
    // nearbyint under the default rounding mode sends a half to the even neighbour. Clamping before the
    // conversion gives the same result and keeps a huge authored sum from overflowing the integer.
    const float rounded = std::nearbyint(product);
    const auto low = static_cast<float>(data.MovesMinimum);
    const auto high = static_cast<float>(data.MovesMaximum);
    const float clamped = rounded < low ? low : (rounded > high ? high : rounded);
    return static_cast<int32_t>(clamped);
}

// Also true before InitLevel has run, which guards the pointers that the two piece requests use
// next.
bool LevelManager::PieceLimitSpent() const {
    return !_data || !_lvlData || ballsCounter >= _data->BallsMaximum;
}

int32_t LevelManager::GetRecipeItem(bool blockObstacles) {
    if (PieceLimitSpent()) return -1;
    // Both kinds of request share this counter, and it advances even when the recipe has no
    // fitting goal and -1 is returned. With BallsMaximum at 3, the fourth request is refused
    // without a draw.
    ++ballsCounter;
    return _lvlData->GetRandomRecipeId(blockObstacles);
}

int32_t LevelManager::GetObstacleRecipeItem() {
    if (PieceLimitSpent()) return -1;
    ++ballsCounter;
    return _lvlData->GetObstacleRecipeId();
}

BoardInfo* LevelManager::GetBoardInfo() const {
    // The reference can be empty, before a board is cloned or after an unregistered template name,
    // so it is tested before the component lookup.
    engine::Node* board = _instantiatedBoard.get();
    return board ? board->GetComponent<BoardInfo>() : nullptr;
}
