#pragma once

#include "levels/BoardInfo.h"
#include "levels/LevelData.h"
#include "levels/LevelProgression.h"
#include "levels/PlayerProgress.h"
#include "levels/RandomLevelGenerator.h"
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Ref.h"

#include <cstdint>
#include <vector>

// Chooses the level to play, completes its record, and hands out the pieces that fill the board.
class LevelManager : public engine::Component {
public:
    static constexpr const char* CURRENT_LEVEL_KEY = PlayerProgress::CURRENT_LEVEL_KEY;

    int32_t TotalRequired = 0;
    int32_t MaxMoves = 0;
    std::vector<int32_t> required;
    int32_t currentLevelInitialised = 0;
    int32_t ballsCounter = 0;
    // Whose levels these are: the stored level number and the wins are kept under its keys.
    PlayerProgress::Track track = PlayerProgress::MAIN;

    PlayerProgress Progress() const;
    // The level chosen on the map or the command line, else the stored level number.
    int32_t GetCurrentLevel() const;
    int32_t GetCurrentLevelIndex() const { return _currentLevelIndex; }
    // On to the level after the current one; the stored number grows to it unless the run keeps
    // the stored progress.
    void NextLevel();
    // Keeps the level's best stars and score, unless the run keeps the stored progress; true for a
    // new best score.
    bool RecordWin(int32_t level, int stars, int score);
    // The catalogue and the limits are not owned; they outlive the scene.
    void InitLevel(RandomLevelGenerator& data, LevelProgression& progression);
    int32_t GetRecipeItem(bool blockObstacles);
    int32_t GetObstacleRecipeItem();
    // None when the board template carries no BoardInfo or could not be cloned.
    BoardInfo* GetBoardInfo() const;

    static float MovesFactor(int32_t totalRequired);
    // The record a level past the catalogue's records plays: one of the stretch of the records from
    // repeatFromIndex up to count that its band draws from.
    static int32_t RecordPastTheCatalogue(int32_t levelNumber, int32_t repeatFromIndex, int32_t count);
    static int32_t ComputeMaxMoves(int32_t totalRequired, int64_t requiredSum,
                                   const RandomLevelGenerator& data);

private:
    void WarnOfStoredNumberBelowOne() const;
    // Sets the record to play; false (and logged) when the chosen index is outside the catalogue.
    bool ChooseLevel(int32_t levelNumber);
    int32_t ChooseLevelIndex(int32_t levelNumber);
    void CompleteGoals();
    void CloneBoard();
    void ReportLevelStart(int32_t levelNumber);
    void DrawTotalRequired();
    void ComputeMoves();
    bool PieceLimitSpent() const;

    RandomLevelGenerator* _data = nullptr;
    LevelProgression* _progression = nullptr;
    LevelData* _lvlData = nullptr;
    engine::Ref<engine::Node> _instantiatedBoard;
    int32_t _currentLevelIndex = 0;
};
