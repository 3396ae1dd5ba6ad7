/*
 * Looks for mistakes in a read catalogue and its limits, and adds what it finds to the caller's
 * fault list while leaving the catalogue untouched. ValidateCatalogue goes through the pools and
 * boards and then the levels; ValidateLimits goes through the draw limits, the move limits and the
 * piece supply, then weighs the goals against that supply. Checking goes on after a fault, so the
 * later checks must cope with empty pools, bad indexes and boards without a capacity. The const
 * helpers near the end answer what a level may place or draw, and the level checks turn those
 * answers into messages.
 */
#include "levels/CatalogueValidator.h"

#include "rules/BoardRules.h"

#include <algorithm>
#include <sstream>

namespace {

// Only 1 takes the singular, so an empty pool reads "0 shapes".
std::string Count(size_t n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The sign is tested before the cast: -1 as a size_t would be a huge number, not a negative one.
bool Inside(int32_t index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

// Shared by the hasObstacles and the X cell messages, so both tell the catalogue's editor the same
// remedy.
const char* const kObstacleShapeHint = "a shapeTemplate containing \"Obstacle\"";

} // namespace

// The catalogue and the report are held by reference and must outlive the validator; the two names
// and the template set are its own.
CatalogueValidator::CatalogueValidator(const LevelCatalogue& catalogue, FaultList& report,
                                       std::string catalogueName, std::string limitsName,
                                       const std::optional<std::set<std::string>>& knownTemplates)
    : _catalogue(catalogue), _progression(catalogue.progression), _boards(catalogue.boards), _report(report),
      _catalogueName(std::move(catalogueName)), _limitsName(std::move(limitsName)),
      _knownTemplates(knownTemplates) {}

// A fault in the pools does not keep the levels from being checked, so one run can list the faults
// of both.
void CatalogueValidator::ValidateCatalogue() {
    CheckRecords();
    CheckShapes();
    CheckColours();
    CheckBoards();
    for (size_t i = 0; i < _progression.levels.size(); ++i)
        CheckLevel(_progression.levels[i], FaultList::Element("levels", i));
}

void CatalogueValidator::CheckRecords() {
    const size_t count = _progression.levels.size();
    const int32_t from = _progression.repeatFromIndex;
    // Leaving here also protects the message below, where count - 1 would wrap round for a count
    // of 0.
    if (count == 0) {
        _report.Fault(_catalogueName, "levels", "empty (at least one level record is required)");
        return;
    }
    // A negative index has to be caught before the cast in the next test. With 5 records, 0 to 4
    // pass and 5 is past the end.
    if (from < 0)
        _report.Fault(_catalogueName, "repeatFromIndex", std::to_string(from) + " is below 0");
    else if (static_cast<size_t>(from) >= count)
        _report.Fault(_catalogueName, "repeatFromIndex",
                      std::to_string(from) + " is past the last level record (" +
                          Count(count, "record", "records") + ", indexes 0 to " + std::to_string(count - 1) +
                          ")");
}

// Goals find their shape by its template name, so that name has to be present and unique as well
// as known. The shape pointers are followed without a test: the catalogue must hold no null among
// them.
void CatalogueValidator::CheckShapes() {
    const auto& shapes = _progression.availableShapes;
    if (shapes.empty())
        _report.Fault(_catalogueName, "availableShapes", "empty (at least one shape is required)");
    for (size_t i = 0; i < shapes.size(); ++i) {
        const std::string path = FaultList::Element("availableShapes", i);
        const ShapeDefinition& shape = *shapes[i];
        if (shape.shapeImage.empty())
            _report.Fault(_catalogueName, path + ".shapeImage",
                          "empty (the goal counter's picture name is required)");
        // The empty reason leaves the brackets out of the message.
        CheckAtLeast(_catalogueName, path + ".power", shape.power, 0, "");
        CheckAtMost(_catalogueName, path + ".power", shape.power, kMostBlastPower);
        // A blank name skips the two name checks below; otherwise two blank ones would also be
        // reported as duplicates of each other.
        if (shape.shapeTemplate.empty()) {
            _report.Fault(_catalogueName, path + ".shapeTemplate",
                          "empty (the piece template's name is required)");
            continue;
        }
        // Only earlier shapes are compared, so the later one of a pair gets the fault. If shapes
        // 0, 1 and 2 share a template, 1 and 2 are reported, both pointing at 0 because the search
        // stops at its first match.
        for (size_t j = 0; j < i; ++j)
            if (shapes[j]->shapeTemplate == shape.shapeTemplate) {
                _report.Fault(_catalogueName, path + ".shapeTemplate",
                              FaultList::Quoted(shape.shapeTemplate) + " is already the template of " +
                                  FaultList::Element("availableShapes", j) +
                                  " (goals name shapes by template)");
                break;
            }
        // Without a set of known templates the optional is empty and the name passes unchecked.
        if (_knownTemplates && !_knownTemplates->contains(shape.shapeTemplate))
            _report.Fault(_catalogueName, path + ".shapeTemplate",
                          FaultList::Quoted(shape.shapeTemplate) + " is not a known template");
    }
}

void CatalogueValidator::CheckColours() {
    if (_progression.BgColors.empty())
        _report.Fault(_catalogueName, "BgColors", "empty (at least one background colour is required)");
    if (_progression.shapeColors.empty())
        _report.Fault(_catalogueName, "shapeColors", "empty (at least one piece colour is required)");
}

// Both grid sides are bounded on their own, which also keeps their product small: at most 16 x 24
// = 384 cells.
void CatalogueValidator::CheckBoards() {
    CheckAtLeast(_catalogueName, "boards.GridWidth", _boards.GridWidth, 1, "");
    CheckAtMost(_catalogueName, "boards.GridWidth", _boards.GridWidth, kMostGridColumns);
    CheckAtLeast(_catalogueName, "boards.GridHeight", _boards.GridHeight, 1, "");
    CheckAtMost(_catalogueName, "boards.GridHeight", _boards.GridHeight, kMostGridRows);
    CheckAtLeast(_catalogueName, "boards.goalCounters", _boards.goalCounters, 1, "");
    CheckAtMost(_catalogueName, "boards.goalCounters", _boards.goalCounters, kMostGoalCounters);
    // Every capacity entry is checked, including those of boards that no level and no pool names.
    for (const auto& [name, count] : _boards.maxPieceCount) {
        const std::string path = "boards.templates." + FaultList::Name(name) + ".maxPieceCount";
        CheckAtLeast(_catalogueName, path, count, 1, "");
        CheckAtMost(_catalogueName, path, count, kMostPiecesOnABoard);
    }
    const auto& pool = _progression.availableBoardTemplates;
    for (size_t i = 0; i < pool.size(); ++i)
        CheckBoardTemplate(pool[i], FaultList::Element("availableBoardTemplates", i));
    // An empty pool is allowed as long as every level names its own board.
    if (!pool.empty()) return;
    for (size_t i = 0; i < _progression.levels.size(); ++i)
        if (!_progression.levels[i].boardShapeTemplate) {
            // The first level without a board is enough to show that the pool is needed, so the
            // rest are not listed.
            _report.Fault(_catalogueName, "availableBoardTemplates",
                          "empty, but " + FaultList::Element("levels", i) + " names no boardShapeTemplate");
            return;
        }
}

// Serves both the pool and a level's own board; `path` says which of them is at fault. The two
// tests are independent, so one name can earn two faults.
void CatalogueValidator::CheckBoardTemplate(const std::string& name, const std::string& path) {
    if (!_boards.maxPieceCount.contains(name))
        _report.Fault(_catalogueName, path,
                      FaultList::Quoted(name) + " has no entry in boards.templates (its maxPieceCount)");
    if (_knownTemplates && !_knownTemplates->contains(name))
        _report.Fault(_catalogueName, path, FaultList::Quoted(name) + " is not a known template");
}

// None of the five checks depends on another having passed, so a level may collect faults from
// several of them.
void CatalogueValidator::CheckLevel(const LevelData& level, const std::string& path) {
    CheckFields(level, path);
    CheckGoals(level, path);
    CheckGrid(level, path);
    CheckOrdinaryGoal(level, path);
    CheckObstacleGoals(level, path);
}

// An empty usedShapeIDs passes: DrawnShapeMayBeObstacle takes it to mean the whole shape pool.
void CatalogueValidator::CheckFields(const LevelData& level, const std::string& path) {
    const size_t shapes = _progression.availableShapes.size();
    for (size_t i = 0; i < level.usedShapeIDs.size(); ++i)
        if (!Inside(level.usedShapeIDs[i], shapes))
            _report.Fault(_catalogueName, FaultList::Element(path + ".usedShapeIDs", i),
                          std::to_string(level.usedShapeIDs[i]) + " is not a shape index (" +
                              Count(shapes, "shape", "shapes") + ")");
    if (level.boardShapeTemplate) CheckBoardTemplate(*level.boardShapeTemplate, path + ".boardShapeTemplate");
    if (!PercentageInRange(level)) {
        // A stream writes a fraction without the padding zeros that std::to_string would add.
        std::ostringstream value;
        value << level.obstaclesPercentage;
        _report.Fault(_catalogueName, path + ".obstaclesPercentage", value.str() + " is outside 0 to 100");
    }
    // A limit of 0 moves loses the level before the player can touch it.
    if (level.moves < -1 || level.moves == 0)
        _report.Fault(_catalogueName, path + ".moves",
                      std::to_string(level.moves) +
                          " is neither -1 (computed) nor a move count of 1 or more");
    // The computed marker -1 lies below the bound and passes here too.
    CheckAtMost(_catalogueName, path + ".moves", level.moves, kMostMoves);
    if (level.hasObstacles && !HasObstacleShape())
        _report.Fault(_catalogueName, path + ".hasObstacles",
                      std::string("set, but no shape in availableShapes is an obstacle shape (") +
                          kObstacleShapeHint + ")");
}

// Only the upper bound of a goal's value is checked, because 0 or less is no mistake:
// MostPiecesAsked counts such a goal as drawn.
void CatalogueValidator::CheckGoals(const LevelData& level, const std::string& path) {
    const size_t goals = level.recipe.size();
    for (size_t j = 0; j < goals; ++j)
        CheckAtMost(_catalogueName, FaultList::Element(path + ".recipe", j) + ".value", level.recipe[j].value,
                    kMostPiecesPerGoal);
    // Compared as signed numbers: against an unsigned count, a negative goalCounters would turn
    // into a huge one and let any recipe through.
    if (static_cast<int64_t>(goals) > _boards.goalCounters)
        _report.Fault(_catalogueName, path + ".recipe",
                      Count(goals, "goal", "goals") + ", more than the board's " +
                          std::to_string(_boards.goalCounters) + " goal counters (boards.goalCounters)");
    // With random colours the authored colorId values go unchecked, so they may hold any number.
    if (level.randomizeColors) return;
    const size_t colours = _progression.shapeColors.size();
    for (size_t j = 0; j < goals; ++j) {
        const int32_t id = level.recipe[j].colorId;
        if (!Inside(id, colours))
            _report.Fault(_catalogueName, FaultList::Element(path + ".recipe", j) + ".colorId",
                          std::to_string(id) + " is not a colour index (" +
                              Count(colours, "colour", "colours") + ")");
    }
}

// The length is judged after the line feeds are gone: a 7 x 10 grid needs 70 cells however the
// text is broken into lines. Longer texts pass, and ReadCells cuts them to the grid.
void CatalogueValidator::CheckGrid(const LevelData& level, const std::string& path) {
    if (!level.levelGrid) return;
    const std::string at = path + ".levelGrid";
    const std::string cells = Prepared(*level.levelGrid);
    // The sides may already have been reported as bad. A negative product is raised to 0, since as
    // a size_t it would demand an impossible length.
    const auto needed = static_cast<size_t>(std::max<int64_t>(_boards.GridCells(), 0));
    if (cells.size() < needed)
        _report.Fault(_catalogueName, at,
                      Count(cells.size(), "cell", "cells") + ", fewer than the " + std::to_string(needed) +
                          " of the " + std::to_string(_boards.GridWidth) + " x " +
                          std::to_string(_boards.GridHeight) + " grid");
    if (cells.find('X') != std::string::npos && !HasObstacleShape())
        _report.Fault(_catalogueName, at,
                      std::string("has X cells, but no shape in availableShapes is an obstacle shape (") +
                          kObstacleShapeHint + ")");
    CheckRowWidths(*level.levelGrid, at);
}

void CatalogueValidator::CheckRowWidths(const std::string& text, const std::string& path) {
    // A text run together on one line is read by position alone; rows on lines should each fill a grid row.
    if (text.find('\n') == std::string::npos) return;
    // std::getline yields no extra row for a line feed at the very end, but an empty line in
    // between counts as a row of 0 cells.
    std::istringstream lines(text);
    std::string row;
    for (int r = 0; std::getline(lines, row); ++r) {
        if (static_cast<int64_t>(row.size()) == _boards.GridWidth) continue;
        // A warning, since the text can still be read by position. On a grid 7 wide, a row of 6
        // pulls the first cell of the next row up into its last column, and so on down. Rows are
        // numbered from 0.
        _report.Warn(_catalogueName, path,
                     "row " + std::to_string(r) + " has " + Count(row.size(), "cell", "cells") + ", not " +
                         std::to_string(_boards.GridWidth) + "; the rows after it shift");
    }
}

// One goal that is certain to be ordinary is enough. A goal that merely might be does not count,
// because the draw could still turn out to be an obstacle.
void CatalogueValidator::CheckOrdinaryGoal(const LevelData& level, const std::string& path) {
    if (!PlacesOrdinaryPieces(level)) return;
    // Handled apart so that the message asks for a goal instead of finding fault with goals that
    // do not exist.
    if (level.recipe.empty()) {
        _report.Fault(
            _catalogueName, path + ".recipe",
            "empty, but the level places ordinary pieces and needs a goal that is not an obstacle goal");
        return;
    }
    for (const auto& goal : level.recipe)
        if (SurelyOrdinary(level, goal)) return;
    _report.Fault(
        _catalogueName, path + ".recipe",
        "no goal is sure to be an ordinary piece, but the level places ordinary pieces (name a shape that "
        "is not an obstacle, or keep the obstacle shape out of usedShapeIDs)");
}

// The mirror of CheckOrdinaryGoal: here the mere chance of an obstacle goal is a fault, since
// without obstacles on the board it could not be met. The reason is worked out once per level and
// shared by its goals.
void CatalogueValidator::CheckObstacleGoals(const LevelData& level, const std::string& path) {
    const std::string why = WhyNoObstacles(level);
    if (why.empty()) return;
    for (size_t j = 0; j < level.recipe.size(); ++j) {
        const Requirement& goal = level.recipe[j];
        if (!MayBeObstacle(level, goal)) continue;
        const std::string what =
            goal.shape ? "an obstacle goal" : "no shape, and the drawn shape may be the obstacle shape";
        _report.Fault(_catalogueName, FaultList::Element(path + ".recipe", j) + ".shape",
                      what + ", but the level places no obstacles (" + why + ")");
    }
}

// The bound itself is allowed. A `why` that is not empty is added in brackets to tell what a lower
// value would do.
void CatalogueValidator::CheckAtLeast(const std::string& file, const std::string& path, int32_t value,
                                      int32_t least, const std::string& why) {
    if (value >= least) return;
    _report.Fault(file, path,
                  std::to_string(value) + " is below " + std::to_string(least) +
                      (why.empty() ? "" : " (" + why + ")"));
}

// Also inclusive: with a bound of 999, 999 passes and 1000 is reported.
void CatalogueValidator::CheckAtMost(const std::string& file, const std::string& path, int32_t value,
                                     int32_t most) {
    if (value <= most) return;
    _report.Fault(file, path,
                  std::to_string(value) + " is above " + std::to_string(most) +
                      ", the most the game is known to handle");
}

// The fault count taken first isolates what these three checks add, so faults left by
// ValidateCatalogue do not hold back the supply check.
void CatalogueValidator::ValidateLimits() {
    const size_t before = _report.faults.size();
    CheckGoalCountLimits();
    CheckMoveLimits();
    CheckPieceSupply();
    // Goals against a supply or a draw that is itself wrong would only repeat that fault.
    if (_report.faults.size() == before) CheckGoalsWithinSupply();
}

// The upper end is exclusive, so 3 to 4 draws only 3, while 3 to 3 leaves nothing to draw. With
// both factors held to 100, the largest drawn goal is 99 x 100 = 9900, within kMostPiecesPerGoal.
void CatalogueValidator::CheckGoalCountLimits() {
    const RandomLevelGenerator& limits = _catalogue.limits;
    const std::string metAtOnce = "a drawn goal would be met before the first move";
    CheckAtLeast(_limitsName, "EachColourMinimumRequired", limits.EachColourMinimumRequired, 1, metAtOnce);
    if (limits.EachColourMaximumRequired <= limits.EachColourMinimumRequired)
        _report.Fault(_limitsName, "EachColourMaximumRequired",
                      std::to_string(limits.EachColourMaximumRequired) +
                          " is not above EachColourMinimumRequired (" +
                          std::to_string(limits.EachColourMinimumRequired) + "); the upper end is exclusive");
    // The minimum needs no bound of its own: one of 100 or more breaks either this rule or the one
    // before it.
    CheckAtMost(_limitsName, "EachColourMaximumRequired", limits.EachColourMaximumRequired, kMostCountFactor);
    CheckAtLeast(_limitsName, "EachColourMultiplier", limits.EachColourMultiplier, 1, metAtOnce);
    CheckAtMost(_limitsName, "EachColourMultiplier", limits.EachColourMultiplier, kMostCountFactor);
}

// Equal minimum and maximum are allowed here, unlike the colour counts. A minimum above kMostMoves
// is caught through the maximum, which is then either too high itself or below the minimum.
void CatalogueValidator::CheckMoveLimits() {
    const RandomLevelGenerator& limits = _catalogue.limits;
    if (limits.MaxRandomColoursAvailable.empty())
        _report.Fault(_limitsName, "MaxRandomColoursAvailable", "empty (at least one candidate is required)");
    CheckAtLeast(_limitsName, "MovesMinimum", limits.MovesMinimum, 1,
                 "a computed level would start without moves");
    CheckAtMost(_limitsName, "MovesMaximum", limits.MovesMaximum, kMostMoves);
    if (limits.MovesMaximum < limits.MovesMinimum)
        _report.Fault(_limitsName, "MovesMaximum",
                      std::to_string(limits.MovesMaximum) + " is below MovesMinimum (" +
                          std::to_string(limits.MovesMinimum) + ")");
}

void CatalogueValidator::CheckPieceSupply() {
    const int32_t supply = _catalogue.limits.BallsMaximum;
    CheckAtLeast(_limitsName, "BallsMaximum", supply, 2, "no level would get a chain of two pieces");
    CheckAtMost(_limitsName, "BallsMaximum", supply, kMostPiecesPerLevel);
    // A supply this small is already a fault; going on would add a warning for board after board.
    if (supply < 2) return;
    for (const auto& [name, count] : _boards.maxPieceCount) {
        const int64_t places = PlacesOn(name);
        // Only a warning, unlike goals beyond the supply. With 50 pieces, a board of capacity 60
        // on a 7 x 10 grid has min(70, 60) = 60 places and is named.
        if (supply < places)
            _report.Warn(_limitsName, "BallsMaximum",
                         std::to_string(supply) + " pieces cannot fill " + FaultList::Name(name) + " (" +
                             std::to_string(places) + " places)");
    }
}

// The sum over a level's goals counts, not the single goal: with a supply of 100, goals of 60 and
// 50 fit one by one but ask for 110 together. Asking for exactly the supply passes.
void CatalogueValidator::CheckGoalsWithinSupply() {
    // Every piece a goal takes is one the level was handed: past the supply a level cannot be won.
    const int32_t supply = _catalogue.limits.BallsMaximum;
    for (size_t i = 0; i < _progression.levels.size(); ++i) {
        const auto& recipe = _progression.levels[i].recipe;
        // A goal past its own bound is reported on its own.
        if (std::any_of(recipe.begin(), recipe.end(),
                        [](const Requirement& goal) { return goal.value > kMostPiecesPerGoal; }))
            continue;
        const int64_t asked = MostPiecesAsked(_progression.levels[i], _catalogue.limits);
        if (asked > supply)
            _report.Fault(_catalogueName, FaultList::Element("levels", i) + ".recipe",
                          "the goals may ask for " + std::to_string(asked) + " pieces, more than the " +
                              std::to_string(supply) + " a level is handed (" + _limitsName +
                              " BallsMaximum)");
    }
}

// With an exclusive upper end of 6 and a multiplier of 3, a drawn goal counts as 5 x 3 = 15, so a
// recipe with values 10 and 0 gives 25. Negative limits count as 0, so they cannot lower the sum,
// and the 64-bit product keeps large limits from overflowing.
int64_t CatalogueValidator::MostPiecesAsked(const LevelData& level, const RandomLevelGenerator& limits) {
    // The draw's upper end is exclusive.
    const int64_t mostDrawn = static_cast<int64_t>(std::max(limits.EachColourMaximumRequired - 1, 0)) *
                              std::max(limits.EachColourMultiplier, 0);
    int64_t asked = 0;
    for (const Requirement& goal : level.recipe) asked += goal.value > 0 ? goal.value : mostDrawn;
    return asked;
}

// Both ends belong to the range: 0 and 100 pass.
bool CatalogueValidator::PercentageInRange(const LevelData& level) {
    return level.obstaclesPercentage >= 0 && level.obstaclesPercentage <= 100;
}

bool CatalogueValidator::HasObstacleShape() const {
    return std::any_of(_progression.availableShapes.begin(), _progression.availableShapes.end(),
                       [](const auto& shape) { return shape->IsObstacle(); });
}

// Tells whether a goal without a shape could be given an obstacle. An empty usedShapeIDs stands
// for all the shapes, so the answer is then that of the whole pool.
bool CatalogueValidator::DrawnShapeMayBeObstacle(const LevelData& level) const {
    if (level.usedShapeIDs.empty()) return HasObstacleShape();
    const auto& shapes = _progression.availableShapes;
    return std::any_of(level.usedShapeIDs.begin(), level.usedShapeIDs.end(), [&](int32_t id) {
        // CheckFields reports bad indexes but does not remove them, so they are skipped here
        // before they can reach the array.
        return Inside(id, shapes.size()) && shapes[static_cast<size_t>(id)]->IsObstacle();
    });
}

// A goal that names its shape is judged by it; one that does not is ordinary only if no shape it
// could draw is an obstacle.
bool CatalogueValidator::SurelyOrdinary(const LevelData& level, const Requirement& goal) const {
    return goal.shape ? !goal.shape->IsObstacle() : !DrawnShapeMayBeObstacle(level);
}

// The exact opposite of SurelyOrdinary; the two have to be changed together.
bool CatalogueValidator::MayBeObstacle(const LevelData& level, const Requirement& goal) const {
    return goal.shape ? goal.shape->IsObstacle() : DrawnShapeMayBeObstacle(level);
}

// Without a grid the answer is yes, whatever the obstacle percentage. With one, a single cell
// other than X among those the board reads is enough; a grid of nothing but X gives no.
bool CatalogueValidator::PlacesOrdinaryPieces(const LevelData& level) const {
    if (!level.levelGrid) return true;
    const std::string cells = ReadCells(*level.levelGrid);
    return cells.find_first_not_of('X') != std::string::npos;
}

// Tries the ways to get obstacles in turn: X cells in the grid settle it at once, otherwise
// hasObstacles must be on and the percentage must yield at least one piece on every board the
// level may use.
std::string CatalogueValidator::WhyNoObstacles(const LevelData& level) const {
    if (level.levelGrid) {
        // Only the cells the board reads count, so an X beyond the grid's last cell does not make
        // an obstacle.
        const std::string cells = ReadCells(*level.levelGrid);
        if (cells.find('X') != std::string::npos) return {};
    }
    // Put in front of the later reasons, so a level with a grid reads "no X in its levelGrid and
    // hasObstacles off".
    const std::string noX = level.levelGrid ? "no X in its levelGrid and " : "";
    if (!level.hasObstacles) return noX + "hasObstacles off";
    // A share outside 0 to 100 is reported on its own; as a count it would not even fit an int.
    if (!PercentageInRange(level)) return {};
    // For a level without its own board this goes through the pool, and the first board that would
    // get no obstacle decides the answer.
    for (const auto& board : BoardsOf(level))
        // A board without a capacity is reported on its own.
        if (_boards.maxPieceCount.contains(board) && ObstacleCount(level, board) < 1) {
            std::ostringstream percentage;
            percentage << level.obstaclesPercentage;
            return noX + "obstaclesPercentage " + percentage.str() + " gives none of " +
                   FaultList::Name(board) + "'s " + std::to_string(PlacesOn(board)) + " places";
        }
    return {};
}

// A level's own board rules out the pool. The list is empty when neither exists, which CheckBoards
// reports.
std::vector<std::string> CatalogueValidator::BoardsOf(const LevelData& level) const {
    if (level.boardShapeTemplate) return {*level.boardShapeTemplate};
    return _progression.availableBoardTemplates;
}

// The smaller of grid and capacity: a capacity of 80 on a 7 x 10 grid gives 70 places. A board
// without an entry has 0, which is why WhyNoObstacles looks for the entry first.
int64_t CatalogueValidator::PlacesOn(const std::string& board) const {
    const auto it = _boards.maxPieceCount.find(board);
    const int64_t capacity = it == _boards.maxPieceCount.end() ? 0 : it->second;
    return std::min(_boards.GridCells(), capacity);
}

// The rounding is left to BoardRules, so this check holds no second copy of that rule.
int32_t CatalogueValidator::ObstacleCount(const LevelData& level, const std::string& board) const {
    return BoardRules::ObstacleCount(level.obstaclesPercentage, PlacesOn(board));
}

// A text shorter than the grid comes back whole, as substr stops at its end. A negative cell count
// is raised to 0, since the cast would otherwise make it huge and keep the full text.
std::string CatalogueValidator::ReadCells(const std::string& text) const {
    return Prepared(text).substr(0, static_cast<size_t>(std::max<int64_t>(_boards.GridCells(), 0)));
}

// Only line feeds go: a space or a carriage return stays and takes up a cell. "XX\nAB" becomes
// "XXAB".
std::string CatalogueValidator::Prepared(const std::string& text) {
    std::string cells;
    for (const char c : text)
        if (c != '\n') cells += c;
    return cells;
}
