#pragma once

#include "levels/FaultList.h"
#include "levels/LevelCatalogue.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

// Checks a read catalogue against the limits the level set-up and the board rely on: pools not empty,
// every index inside its array, grid texts long enough, obstacles only where an obstacle shape exists,
// and in every level a goal that ordinary pieces can be drawn for. One line per fault.
class CatalogueValidator {
public:
    // The largest values the game has been run with and plays smoothly; past them set-up overflows
    // or a level takes minutes to build, so they are refused with the bound named.
    static constexpr int32_t kMostGridColumns = 16;
    static constexpr int32_t kMostGridRows = 24;
    static constexpr int32_t kMostGoalCounters = 8;
    static constexpr int32_t kMostPiecesOnABoard = 400;
    static constexpr int32_t kMostPiecesPerLevel = 10000;
    static constexpr int32_t kMostPiecesPerGoal = 10000;
    static constexpr int32_t kMostMoves = 999;
    static constexpr int32_t kMostCountFactor = 100;
    static constexpr int32_t kMostBlastPower = 20;

    CatalogueValidator(const LevelCatalogue& catalogue, FaultList& report, std::string catalogueName,
                       std::string limitsName, const std::optional<std::set<std::string>>& knownTemplates);

    void ValidateCatalogue();
    void ValidateLimits();

    // The most pieces the level's goals may ask for: the authored counts, and for a drawn count the
    // most the draw can give.
    static int64_t MostPiecesAsked(const LevelData& level, const RandomLevelGenerator& limits);

private:
    void CheckRecords();
    void CheckShapes();
    void CheckColours();
    void CheckBoards();
    void CheckBoardTemplate(const std::string& name, const std::string& path);
    void CheckLevel(const LevelData& level, const std::string& path);
    void CheckFields(const LevelData& level, const std::string& path);
    void CheckGoals(const LevelData& level, const std::string& path);
    void CheckGrid(const LevelData& level, const std::string& path);
    void CheckRowWidths(const std::string& text, const std::string& path);
    void CheckOrdinaryGoal(const LevelData& level, const std::string& path);
    void CheckObstacleGoals(const LevelData& level, const std::string& path);
    void CheckGoalCountLimits();
    void CheckMoveLimits();
    void CheckPieceSupply();
    void CheckGoalsWithinSupply();
    void CheckAtLeast(const std::string& file, const std::string& path, int32_t value, int32_t least,
                      const std::string& why);
    void CheckAtMost(const std::string& file, const std::string& path, int32_t value, int32_t most);

    static bool PercentageInRange(const LevelData& level);
    bool HasObstacleShape() const;
    bool DrawnShapeMayBeObstacle(const LevelData& level) const;
    bool SurelyOrdinary(const LevelData& level, const Requirement& goal) const;
    bool MayBeObstacle(const LevelData& level, const Requirement& goal) const;
    bool PlacesOrdinaryPieces(const LevelData& level) const;
    // Empty when the level places obstacles; otherwise why it places none.
    std::string WhyNoObstacles(const LevelData& level) const;
    std::vector<std::string> BoardsOf(const LevelData& level) const;
    int64_t PlacesOn(const std::string& board) const;
    int32_t ObstacleCount(const LevelData& level, const std::string& board) const;
    // The cells the board reads: the first GridWidth x GridHeight of the prepared text.
    std::string ReadCells(const std::string& text) const;
    // The grid text with its line feeds removed, as the board reads it.
    static std::string Prepared(const std::string& text);

    const LevelCatalogue& _catalogue;
    const LevelProgression& _progression;
    const BoardLayout& _boards;
    FaultList& _report;
    std::string _catalogueName;
    std::string _limitsName;
    // A copy: a caller may well pass std::nullopt, a temporary that would not outlive this object.
    const std::optional<std::set<std::string>> _knownTemplates;
};
