/*
 * Copies parsed JSON into the catalogue's boards, shapes, colours, levels and goals, and into the
 * random-generation limits. A JsonReader goes through every step, carrying the fault list, while a
 * path such as "levels[i]" is built up on the way down so that a fault can name its place. Reading
 * goes on after a bad field, so one run can report several. Order matters in one place: shapes are
 * read before levels, because goals are resolved to shapes of the pool by template name.
 */
#include "levels/CatalogueReader.h"

using nlohmann::json;

void CatalogueReader::ReadCatalogue(JsonReader& in, const json& root, LevelCatalogue& out) {
    if (!in.IsObject(root, "", "an object holding the catalogue")) return;
    in.WarnUnknown(root, "",
                   {"notes", "boards", "repeatFromIndex", "availableShapes", "BgColors", "shapeColors",
                    "availableBoardTemplates", "levels"});
    // The subscripts on const JSON in this function need the key to exist, since nlohmann's const
    // operator[] does not handle a missing one; Require is the guard.
    if (in.Require(root, "boards", "", "the grid size and every board template's maxPieceCount"))
        ReadBoards(in, root["boards"], out.boards);
    if (in.Require(root, "availableShapes", "", "the pool of piece shapes"))
        ReadShapes(in, root["availableShapes"], out.progression);
    if (in.Require(root, "BgColors", "", "the background colours"))
        in.ColourArray(root, "BgColors", "", out.progression.BgColors);
    if (in.Require(root, "shapeColors", "", "the piece colours"))
        in.ColourArray(root, "shapeColors", "", out.progression.shapeColors);
    // This list is not required here, because it may stay empty when each level names its own
    // board; CatalogueValidator decides that once the levels are known.
    in.StringArray(root, "availableBoardTemplates", "", out.progression.availableBoardTemplates);
    if (in.Require(root, "repeatFromIndex", "", "the first record of the random tail"))
        in.Int(root, "repeatFromIndex", "", out.progression.repeatFromIndex);
    // After the shapes, which goals name.
    if (in.Require(root, "levels", "", "the level records")) ReadLevels(in, root["levels"], out.progression);
}

void CatalogueReader::ReadBoards(JsonReader& in, const json& boards, BoardLayout& out) {
    if (!in.IsObject(boards, "boards", "an object with GridWidth, GridHeight, goalCounters and templates"))
        return;
    in.WarnUnknown(boards, "boards", {"notes", "GridWidth", "GridHeight", "goalCounters", "templates"});
    // The results are ignored on purpose of going on: each of the three keys is tested, whether or
    // not an earlier one was missing.
    for (const char* key : {"GridWidth", "GridHeight", "goalCounters"})
        in.Require(boards, key, "boards", "a count");
    in.Int(boards, "GridWidth", "boards", out.GridWidth);
    in.Int(boards, "GridHeight", "boards", out.GridHeight);
    in.Int(boards, "goalCounters", "boards", out.goalCounters);
    if (!in.Require(boards, "templates", "boards", "an object naming every board template")) return;
    const json& templates = boards["templates"];
    if (!in.IsObject(templates, "boards.templates", "an object of board templates by name")) return;
    for (const auto& [name, entry] : templates.items()) {
        const std::string path = FaultList::Field("boards.templates", name);
        if (!in.IsObject(entry, path, "an object with maxPieceCount")) continue;
        in.WarnUnknown(entry, path, {"notes", "maxPieceCount"});
        // A board whose maxPieceCount is missing is still recorded, with 0. Its name stays known
        // to the levels that use it, and the validator's lower bound of 1 refuses the 0.
        int32_t count = 0;
        if (in.Require(entry, "maxPieceCount", path, "the most pieces the board holds"))
            in.Int(entry, "maxPieceCount", path, count);
        out.maxPieceCount[name] = count;
    }
}

void CatalogueReader::ReadShapes(JsonReader& in, const json& shapes, LevelProgression& out) {
    if (!in.IsArray(shapes, "availableShapes", "an array of shapes")) return;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const std::string path = FaultList::Element("availableShapes", i);
        const json& entry = shapes[i];
        if (!in.IsObject(entry, path, "a shape with shapeImage and shapeTemplate")) continue;
        in.WarnUnknown(entry, path, {"notes", "shapeImage", "shapeTemplate", "IsBlast", "power"});
        ShapeDefinition shape;
        if (in.Require(entry, "shapeImage", path, "the goal counter's picture name"))
            in.String(entry, "shapeImage", path, shape.shapeImage);
        if (in.Require(entry, "shapeTemplate", path, "the piece template's name"))
            in.String(entry, "shapeTemplate", path, shape.shapeTemplate);
        in.Bool(entry, "IsBlast", path, shape.IsBlast);
        in.Int(entry, "power", path, shape.power);
        // Shapes are held by shared pointer so that goals can point at the very object in the
        // pool. Moving the finished catalogue moves only the pointers, and the goals' links stay
        // valid.
        out.availableShapes.push_back(std::make_shared<const ShapeDefinition>(std::move(shape)));
    }
}

void CatalogueReader::ReadLevels(JsonReader& in, const json& levels, LevelProgression& out) {
    if (!in.IsArray(levels, "levels", "an array of level records")) return;
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string path = FaultList::Element("levels", i);
        LevelData level;
        if (in.IsObject(levels[i], path, "a level record")) ReadLevel(in, levels[i], path, out, level);
        // A record that is not an object is still added, with its default values, so that a
        // level's index in the vector equals its index in the JSON. repeatFromIndex and the
        // validator's paths count on that.
        out.levels.push_back(std::move(level));
    }
}

// Fills one level that is not yet part of the progression; the progression is passed only so that
// goals can look up their shapes. The recipe comes last because a level without one leaves early.
void CatalogueReader::ReadLevel(JsonReader& in, const json& level, const std::string& path,
                                const LevelProgression& progression, LevelData& out) {
    in.WarnUnknown(level, path,
                   {"notes", "levelGrid", "shouldReplenish", "randomizeColors", "recipe", "usedShapeIDs",
                    "boardShapeTemplate", "hasObstacles", "obstaclesPercentage", "moves"});
    ReadLevelGrid(in, level, path, out);
    in.Bool(level, "shouldReplenish", path, out.shouldReplenish);
    in.Bool(level, "randomizeColors", path, out.randomizeColors);
    in.IntArray(level, "usedShapeIDs", path, out.usedShapeIDs);
    in.OptionalString(level, "boardShapeTemplate", path, out.boardShapeTemplate);
    in.Bool(level, "hasObstacles", path, out.hasObstacles);
    in.Float(level, "obstaclesPercentage", path, out.obstaclesPercentage);
    in.Int(level, "moves", path, out.moves);
    // Only an absent recipe is passed over; a null one goes on to the array test.
    if (!level.contains("recipe")) return;
    const std::string recipePath = FaultList::Field(path, "recipe");
    if (!in.IsArray(level["recipe"], recipePath, "an array of goals")) return;
    for (size_t j = 0; j < level["recipe"].size(); ++j) {
        const std::string goalPath = FaultList::Element(recipePath, j);
        Requirement goal;
        if (in.IsObject(level["recipe"][j], goalPath, "a goal with colorId, shape and value"))
            ReadGoal(in, level["recipe"][j], goalPath, progression, goal);
        // As with the levels, a goal that could not be read keeps its place, so later goals keep
        // their index.
        out.recipe.push_back(std::move(goal));
    }
}

// Accepts the authored grid as one text or as an array of rows, and stores both as one text. An
// absent or null grid leaves levelGrid unset, which the validator takes as a level without an
// authored grid.
void CatalogueReader::ReadLevelGrid(JsonReader& in, const json& level, const std::string& path,
                                    LevelData& out) {
    // The presence test must come first, as the subscript relies on it.
    if (!level.contains("levelGrid") || level["levelGrid"].is_null()) return;
    const json& grid = level["levelGrid"];
    const std::string at = FaultList::Field(path, "levelGrid");
    if (grid.is_string()) {
        out.levelGrid = grid.get<std::string>();
        return;
    }
    if (!grid.is_array()) {
        in.Fault(at, JsonReader::Describe(grid) + " is not a text or an array of row texts");
        return;
    }
    // Rows given one per element are the lines of the authored text.
    std::string text;
    for (size_t r = 0; r < grid.size(); ++r) {
        if (!grid[r].is_string()) {
            in.Fault(FaultList::Element(at, r), JsonReader::Describe(grid[r]) + " is not a row text");
            continue;
        }
        // The line break goes before each row but the first, so ["AB", "CD"] becomes "AB\nCD" with
        // no break at the end. CheckRowWidths later splits the text at these breaks.
        if (r > 0) text += '\n';
        text += grid[r].get<std::string>();
    }
    // An empty array still sets the grid, to a text without cells; that differs from an unset grid
    // and is refused as too short for the board.
    out.levelGrid = text;
}

// Resolves the goal's shape name by a linear search through the pool. A goal that names no shape
// leaves the pointer as it was, and the validator treats a null one as a shape still to be drawn.
void CatalogueReader::ReadGoal(JsonReader& in, const json& goal, const std::string& path,
                               const LevelProgression& progression, Requirement& out) {
    in.WarnUnknown(goal, path, {"notes", "colorId", "shape", "value"});
    in.Int(goal, "colorId", path, out.colorId);
    in.Int(goal, "value", path, out.value);
    std::optional<std::string> shapeName;
    in.OptionalString(goal, "shape", path, shapeName);
    // An empty pool is reported on its own; every goal naming a shape would only repeat it.
    if (!shapeName || progression.availableShapes.empty()) return;
    // The first match wins, so a second shape with the same template could not be reached by name;
    // CheckShapes refuses such duplicates.
    for (const auto& shape : progression.availableShapes)
        if (shape->shapeTemplate == *shapeName) {
            out.shape = shape;
            return;
        }
    in.Fault(FaultList::Field(path, "shape"),
             FaultList::Quoted(*shapeName) + " is not the shapeTemplate of any shape in availableShapes");
}

// Unlike the main catalogue fields, none of these goes through Require. Ranges and the order of
// minimum and maximum are left to ValidateLimits.
void CatalogueReader::ReadLimits(JsonReader& in, const json& root, RandomLevelGenerator& out) {
    if (!in.IsObject(root, "", "an object holding the random-generation limits")) return;
    in.WarnUnknown(root, "",
                   {"notes", "MaxRandomColoursAvailable", "BallsColours", "EachColourMinimumRequired",
                    "EachColourMaximumRequired", "EachColourMultiplier", "MovesMinimum", "MovesMaximum",
                    "BallsMaximum"});
    in.IntArray(root, "MaxRandomColoursAvailable", "", out.MaxRandomColoursAvailable);
    in.IntArray(root, "BallsColours", "", out.BallsColours);
    in.Int(root, "EachColourMinimumRequired", "", out.EachColourMinimumRequired);
    in.Int(root, "EachColourMaximumRequired", "", out.EachColourMaximumRequired);
    in.Int(root, "EachColourMultiplier", "", out.EachColourMultiplier);
    in.Int(root, "MovesMinimum", "", out.MovesMinimum);
    in.Int(root, "MovesMaximum", "", out.MovesMaximum);
    in.Int(root, "BallsMaximum", "", out.BallsMaximum);
}
