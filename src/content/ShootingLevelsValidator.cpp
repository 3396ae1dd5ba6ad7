/*
 * Checks a level catalogue against the limits of the shooting mode and adds a fault to the shared
 * report for each breach. Catalogue-wide lists of colours, shapes and boards come first, then each
 * level with its own board, refill flag and goals. No check stops the others, so one run reports
 * them all.
 */
#include "content/ShootingLevelsValidator.h"

#include "content/ShooterTemplates.h"
#include "levels/CatalogueValidator.h"
#include "shooter/Shooter.h"

#include <algorithm>
#include <limits>

namespace {

std::string OneOf(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
}

} // namespace

// The catalogue and the report are held by reference and must outlive the validator; the two names
// are its own copies, used in the messages.
ShootingLevelsValidator::ShootingLevelsValidator(const LevelCatalogue& catalogue, FaultList& report,
                                                 std::string catalogueName, std::string limitsName)
    : _catalogue(catalogue), _report(report), _catalogueName(std::move(catalogueName)),
      _limitsName(std::move(limitsName)) {}

void ShootingLevelsValidator::Validate() {
    CheckColours();
    CheckShapes();
    CheckBoards();
    const auto& levels = _catalogue.progression.levels;
    for (size_t i = 0; i < levels.size(); ++i) CheckLevel(levels[i], FaultList::Element("levels", i));
}

void ShootingLevelsValidator::CheckColours() {
    // A piece of a colour the projectile never has could only be taken by a wild shot or a blast.
    const size_t colours = _catalogue.progression.shapeColors.size();
    // Only the number of colours is compared, and exactly as many as the projectile has is still
    // allowed.
    if (colours > static_cast<size_t>(Shooter::RANDOM_COLOURS))
        _report.Fault(_catalogueName, "shapeColors",
                      std::to_string(colours) + " colours, but the projectile comes in " +
                          std::to_string(Shooter::RANDOM_COLOURS) + " (at most " +
                          std::to_string(Shooter::RANDOM_COLOURS) + ")");
}

void ShootingLevelsValidator::CheckShapes() {
    const auto& rising = ShooterTemplates::PieceNames();
    const auto& shapes = _catalogue.progression.availableShapes;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const std::string& name = shapes[i]->shapeTemplate;
        // The names come from the same list that Register builds from, so a new rising kind is
        // accepted here without a change.
        if (std::find(rising.begin(), rising.end(), name) == rising.end())
            _report.Fault(_catalogueName, FaultList::Element("availableShapes", i) + ".shapeTemplate",
                          FaultList::Quoted(name) + " is not a rising piece (" + OneOf(rising) + ")");
    }
}

void ShootingLevelsValidator::CheckBoards() {
    const auto& pool = _catalogue.progression.availableBoardTemplates;
    for (size_t i = 0; i < pool.size(); ++i)
        CheckBoard(pool[i], FaultList::Element("availableBoardTemplates", i));
}

// Serves both the shared pool and a level's own board; the path tells the reader of the report
// which of them is wrong.
void ShootingLevelsValidator::CheckBoard(const std::string& name, const std::string& path) {
    if (name != ShooterTemplates::kBoard)
        _report.Fault(_catalogueName, path,
                      FaultList::Quoted(name) + " is not the shooting board (" + ShooterTemplates::kBoard +
                          ")");
}

void ShootingLevelsValidator::CheckLevel(const LevelData& level, const std::string& path) {
    if (level.boardShapeTemplate) CheckBoard(*level.boardShapeTemplate, path + ".boardShapeTemplate");
    // Refills would drop in from above the ceiling the pieces rise against.
    if (level.shouldReplenish)
        _report.Fault(_catalogueName, path + ".shouldReplenish",
                      "true, but the shooting board never refills (set it to false)");
    // Runs even when the refill flag was faulted, and counts a single fill in either case.
    CheckGoalTotal(level, path);
}

void ShootingLevelsValidator::CheckGoalTotal(const LevelData& level, const std::string& path) {
    const int64_t asked = CatalogueValidator::MostPiecesAsked(level, _catalogue.limits);
    const int64_t pieces = PiecesOfOneFill(level);
    // Asking for exactly what one fill holds passes: with 150 pieces, goals for 150 are accepted
    // and goals for 151 are a fault.
    if (asked > pieces)
        _report.Fault(_catalogueName, path + ".recipe",
                      "the goals may ask for " + std::to_string(asked) + " pieces, more than the " +
                          std::to_string(pieces) + " one fill puts on the board (" + _limitsName +
                          " BallsMaximum and the board's maxPieceCount); nothing refills");
}

int64_t ShootingLevelsValidator::PiecesOfOneFill(const LevelData& level) const {
    const auto& capacity = _catalogue.boards.maxPieceCount;
    // A level's own board replaces the pool; otherwise any board of the pool may be the one it
    // gets.
    const std::vector<std::string> boards = level.boardShapeTemplate
                                                ? std::vector<std::string>{*level.boardShapeTemplate}
                                                : _catalogue.progression.availableBoardTemplates;
    // Starts at the largest value so that the first known capacity replaces it. Boards without a
    // capacity entry are skipped, and if none has one, BallsMaximum alone decides below.
    int64_t fewest = std::numeric_limits<int64_t>::max();
    for (const std::string& board : boards)
        if (const auto it = capacity.find(board); it != capacity.end())
            fewest = std::min<int64_t>(fewest, it->second);
    // Goals must be reachable on the smallest board, and the fill is capped as well: capacities of
    // 180 and 150 with a BallsMaximum of 160 give 150, and with a BallsMaximum of 120 they give
    // 120.
    return std::min<int64_t>(fewest, _catalogue.limits.BallsMaximum);
}
