/*
 * Turns small level catalogues and limits into JSON text, runs them through the loader and
 * compares the result with exact values or exact fault and warning lines. Two tables drive the
 * widest tests, each entry starting from fresh copies of one valid pair of documents: one table
 * holds mistakes with the line each must give, the other bounds with the last value taken and the
 * first refused. The remaining tests cover syntax error positions, warnings, template names,
 * unreadable files, the shipped catalogue and the command that checks catalogues from files.
 */
#include "levels/CatalogueLoader.h"

#include "levels/CatalogueValidator.h"
#include "levels/CheckLevelsCommand.h"
#include "levels/JsonReader.h"
#include "platform/JsonText.h"
#include "support/TestApp.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::json;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Three levels that touch every kind of record: an authored random fill, a grid with X cells and
// authored colours, and a random fill with obstacles and drawn goals.
json Catalogue() {
    // Other tests address these records by position, so their order matters. Shape 2 is the
    // obstacle and shape 3 the blast; levels[0] is a random fill on BoardA, levels[1] the grid
    // level with two X cells, levels[2] the level with drawn goals. The tables also rely on the
    // numbers: 4 x 3 makes 12 cells, BoardA has 10 places, and the tail index 1 is the middle one
    // of 0 to 2.
    return R"({
      "notes": "a small catalogue for tests",
      "boards": {"GridWidth": 4, "GridHeight": 3, "goalCounters": 3,
                 "templates": {"BoardA": {"maxPieceCount": 10}, "BoardB": {"maxPieceCount": 12}}},
      "repeatFromIndex": 1,
      "availableShapes": [
        {"shapeImage": "ShapeCircle", "shapeTemplate": "PieceCircle"},
        {"shapeImage": "ShapeSquare", "shapeTemplate": "PieceSquare"},
        {"shapeImage": "ShapeObstacle", "shapeTemplate": "PieceObstacle"},
        {"shapeImage": "ShapeBlast", "shapeTemplate": "PieceBlast", "IsBlast": true, "power": 4}
      ],
      "BgColors": ["#102030", "#40506080"],
      "shapeColors": ["#FF0000", "#00FF00", "#0000FF"],
      "availableBoardTemplates": ["BoardA", "BoardB"],
      "levels": [
        {"recipe": [{"shape": "PieceCircle", "value": 10}, {"shape": "PieceSquare", "value": 10}],
         "moves": 20, "boardShapeTemplate": "BoardA"},
        {"levelGrid": ["....", ".XX.", "...."], "randomizeColors": false, "shouldReplenish": false,
         "recipe": [{"colorId": 0, "shape": "PieceCircle", "value": 8},
                    {"colorId": 2, "shape": "PieceObstacle", "value": 2}]},
        {"hasObstacles": true, "obstaclesPercentage": 20, "usedShapeIDs": [0, 1],
         "recipe": [{}, {}, {"shape": "PieceObstacle", "value": 2}]}
      ]
    })"_json;
}

json Limits() {
    // BallsMaximum is set because its default of 20 is less than the 52 pieces that levels[2] may
    // ask for (two drawn goals of up to 25 and an authored 2). The fields left out test the
    // defaults, among them the lowest computed move count of 12 and the highest of 24.
    return R"({"MaxRandomColoursAvailable": [2, 3], "EachColourMinimumRequired": 2, "BallsMaximum": 100})"_json;
}

// A text "@" stands for the number 1e309, which no JSON value can hold, and "@-0" for -0, which a
// JSON value holds as 0.
std::string Text(const json& document) {
    std::string text = document.dump(2);
    for (const auto& [placeholder, number] : {std::pair{"\"@\"", "1e309"}, std::pair{"\"@-0\"", "-0"}}) {
        const std::string from = placeholder;
        // The placeholder includes its quotes: replacing them too leaves a bare number in the
        // text, and the search for the first one cannot hit the second. The loop ends because
        // neither number contains a placeholder.
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from))
            text.replace(at, from.size(), number);
    }
    return text;
}

CatalogueLoader::Result Load(const json& catalogue, const json& limits = Limits(),
                             const std::optional<std::set<std::string>>& known = std::nullopt) {
    // Passing through text makes the loader parse what a file would hold, syntax included. With
    // std::nullopt for the known set, template names are not looked up, so the made-up boards
    // BoardA and BoardB pass.
    return CatalogueLoader::Parse(Text(catalogue), Text(limits), known);
}

std::filesystem::path ShippedAssets() {
    // The environment variable wins over the directory compiled in, so the same test binary can
    // run against assets in another place. A variable that is set but empty still wins and gives
    // an empty path.
    const char* assets = std::getenv("CHAINPOP_ASSETS");
    return assets ? std::filesystem::path(assets) : std::filesystem::path(CHAINPOP_SOURCE_ASSETS);
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the next statement reads it.
    std::ofstream(file) << text;
}

// The shipped catalogue may name only these piece and board templates; one that is not listed here
// becomes a fault in ShippedCatalogue.PassesEveryCheckWithoutAWarning. A new template used by the
// catalogue therefore has to be added here too.
const std::set<std::string> kShippedTemplates = {
    "PieceCircle",   "PieceSquare", "PieceTriangle", "PieceDiamond", "PieceStar", "PieceHexagon",
    "PieceObstacle", "PieceBlast",  "BoardClassic",  "BoardFunnel",  "BoardBowl"};

} // namespace

TEST(CatalogueLoader, AWellFormedCatalogueIsReadWholeWithoutAnyLine) {
    const auto result = Load(Catalogue());
    ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.report.faults);
    EXPECT_TRUE(result.report.warnings.empty()) << ::testing::PrintToString(result.report.warnings);
    const LevelProgression& p = result.catalogue->progression;
    ASSERT_EQ(p.levels.size(), 3u);
    EXPECT_EQ(p.repeatFromIndex, 1);
    ASSERT_EQ(p.availableShapes.size(), 4u);
    EXPECT_TRUE(p.availableShapes[3]->IsBlast);
    EXPECT_EQ(p.availableShapes[3]->power, 4);
    EXPECT_FALSE(p.availableShapes[0]->IsBlast);
    // Each pair of hex digits is divided by 255, so 0x80 gives an alpha of about 0.502. The
    // six-digit colour below has no alpha digits and must come out fully opaque.
    EXPECT_EQ(p.BgColors[1], (engine::Color{0x40 / 255.0f, 0x50 / 255.0f, 0x60 / 255.0f, 0x80 / 255.0f}));
    EXPECT_EQ(p.shapeColors[2], (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(p.availableBoardTemplates, (std::vector<std::string>{"BoardA", "BoardB"}));

    const LevelData& grid = p.levels[1];
    EXPECT_EQ(grid.levelGrid, "....\n.XX.\n....") << "rows are the lines of the grid text";
    EXPECT_FALSE(grid.randomizeColors);
    EXPECT_FALSE(grid.shouldReplenish);
    // Compares pointers: the goal must share the pool's object, not hold an equal copy of it.
    EXPECT_EQ(grid.recipe[1].shape, p.availableShapes[2]) << "a goal refers to the pool's shape";
    EXPECT_EQ(grid.recipe[1].colorId, 2);
    // -1 marks a value the catalogue leaves out, here the move count that is then computed; the
    // empty drawn goal below likewise has a value of -1 and no shape.
    EXPECT_EQ(grid.moves, -1);
    EXPECT_FALSE(grid.boardShapeTemplate.has_value());

    const LevelData& drawn = p.levels[2];
    EXPECT_TRUE(drawn.hasObstacles);
    EXPECT_EQ(drawn.obstaclesPercentage, 20.0f);
    EXPECT_EQ(drawn.usedShapeIDs, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(drawn.recipe[0].shape, nullptr);
    EXPECT_EQ(drawn.recipe[0].value, -1);
    EXPECT_EQ(p.levels[0].boardShapeTemplate, "BoardA");

    const BoardLayout& boards = result.catalogue->boards;
    EXPECT_EQ(boards.GridWidth, 4);
    EXPECT_EQ(boards.GridHeight, 3);
    EXPECT_EQ(boards.goalCounters, 3);
    EXPECT_EQ(boards.maxPieceCount, (std::map<std::string, int32_t>{{"BoardA", 10}, {"BoardB", 12}}));

    const RandomLevelGenerator& limits = result.catalogue->limits;
    EXPECT_EQ(limits.MaxRandomColoursAvailable, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(limits.EachColourMinimumRequired, 2);
    EXPECT_EQ(limits.BallsMaximum, 100);
    EXPECT_EQ(limits.MovesMaximum, 24) << "a field left out keeps its default";
}

namespace {

// One mistake and the complete fault line it must give. breakIt receives fresh copies of the valid
// catalogue and limits and may change either, because some mistakes, such as goals past the
// supply, are made in the limits but reported against the catalogue.
struct BrokenCase {
    const char* what;
    std::function<void(json& catalogue, json& limits)> breakIt;
    std::string line;
    // The only line: no other fault follows from the same mistake.
    bool alone = true;
};

// Takes the obstacle shape out of the pool together with everything that names it.
void WithoutObstacleShape(json& c) {
    // Removing the shape alone would leave two goals naming PieceObstacle, each with a fault of
    // its own. The blast shape moves from index 3 to 2, so cases that use this helper cannot
    // address it by its old position.
    c["availableShapes"].erase(2);
    c["levels"][1]["recipe"].erase(1);
    c["levels"][2]["recipe"].erase(2);
}

const std::vector<BrokenCase>& BrokenCases() {
    // The texts are compared whole, so a changed message, index or count has to be changed here as
    // well. The numbers follow from the small catalogue: an obstacle share of 5 percent of
    // BoardA's 10 places is half a piece, which gives no obstacle, while the untouched 20 percent
    // gives 2.
    static const std::vector<BrokenCase> cases = {
        {"tail past the end", [](json& c, json&) { c["repeatFromIndex"] = 3; },
         "catalogue.json: repeatFromIndex: 3 is past the last level record (3 records, indexes 0 to 2)"},
        {"tail before the start", [](json& c, json&) { c["repeatFromIndex"] = -1; },
         "catalogue.json: repeatFromIndex: -1 is below 0"},
        {"no levels", [](json& c, json&) { c["levels"] = json::array(); },
         "catalogue.json: levels: empty (at least one level record is required)"},
        {"levels missing", [](json& c, json&) { c.erase("levels"); },
         "catalogue.json: levels: missing (required: the level records)"},
        {"level not an object", [](json& c, json&) { c["levels"][1] = 5; },
         "catalogue.json: levels[1]: 5 is not a level record"},
        {"colour index too high", [](json& c, json&) { c["levels"][1]["recipe"][0]["colorId"] = 9; },
         "catalogue.json: levels[1].recipe[0].colorId: 9 is not a colour index (3 colours)"},
        {"authored colour left out", [](json& c, json&) { c["levels"][1]["recipe"][0].erase("colorId"); },
         "catalogue.json: levels[1].recipe[0].colorId: -1 is not a colour index (3 colours)"},
        {"shape index too high",
         [](json& c, json&) {
             // Shape 0 is valid, so the line has to point at the second entry; the four shapes
             // have the indexes 0 to 3.
             c["levels"][2]["usedShapeIDs"] = {0, 7};
         },
         "catalogue.json: levels[2].usedShapeIDs[1]: 7 is not a shape index (4 shapes)"},
        {"no shapes", [](json& c, json&) { c["availableShapes"] = json::array(); },
         "catalogue.json: availableShapes: empty (at least one shape is required)", false},
        {"no background colours", [](json& c, json&) { c["BgColors"] = json::array(); },
         "catalogue.json: BgColors: empty (at least one background colour is required)"},
        {"no piece colours", [](json& c, json&) { c["shapeColors"] = json::array(); },
         "catalogue.json: shapeColors: empty (at least one piece colour is required)", false},
        {"colour text", [](json& c, json&) { c["shapeColors"][1] = "#12345"; },
         "catalogue.json: shapeColors[1]: \"#12345\" is not a colour (#RRGGBB or #RRGGBBAA)"},
        {"no board pool", [](json& c, json&) { c["availableBoardTemplates"] = json::array(); },
         "catalogue.json: availableBoardTemplates: empty, but levels[1] names no boardShapeTemplate"},
        {"pool board without capacity",
         [](json& c, json&) { c["availableBoardTemplates"].push_back("BoardRound"); },
         "catalogue.json: availableBoardTemplates[2]: \"BoardRound\" has no entry in boards.templates (its "
         "maxPieceCount)"},
        {"level board without capacity",
         [](json& c, json&) { c["levels"][0]["boardShapeTemplate"] = "BoardRound"; },
         "catalogue.json: levels[0].boardShapeTemplate: \"BoardRound\" has no entry in boards.templates (its "
         "maxPieceCount)"},
        {"capacity below one",
         [](json& c, json&) { c["boards"]["templates"]["BoardA"]["maxPieceCount"] = 0; },
         "catalogue.json: boards.templates.BoardA.maxPieceCount: 0 is below 1", false},
        {"grid width below one", [](json& c, json&) { c["boards"]["GridWidth"] = 0; },
         "catalogue.json: boards.GridWidth: 0 is below 1", false},
        {"unknown goal shape", [](json& c, json&) { c["levels"][0]["recipe"][1]["shape"] = "PieceOval"; },
         "catalogue.json: levels[0].recipe[1].shape: \"PieceOval\" is not the shapeTemplate of any shape in "
         "availableShapes"},
        {"two shapes of one template",
         [](json& c, json&) { c["availableShapes"][3]["shapeTemplate"] = "PieceCircle"; },
         "catalogue.json: availableShapes[3].shapeTemplate: \"PieceCircle\" is already the template of "
         "availableShapes[0] (goals name shapes by template)"},
        {"shape without template", [](json& c, json&) { c["availableShapes"][3]["shapeTemplate"] = ""; },
         "catalogue.json: availableShapes[3].shapeTemplate: empty (the piece template's name is required)"},
        {"shape without picture", [](json& c, json&) { c["availableShapes"][3].erase("shapeImage"); },
         "catalogue.json: availableShapes[3].shapeImage: missing (required: the goal counter's picture "
         "name)"},
        {"blast flag of the wrong kind", [](json& c, json&) { c["availableShapes"][3]["IsBlast"] = "yes"; },
         "catalogue.json: availableShapes[3].IsBlast: \"yes\" is not true or false"},
        {"grid text too short",
         [](json& c, json&) {
             // Two full rows of four make 8 of the 12 cells. Each row has the right width, so only
             // the total is wrong.
             c["levels"][1]["levelGrid"] = {"....", ".XX."};
         },
         "catalogue.json: levels[1].levelGrid: 8 cells, fewer than the 12 of the 4 x 3 grid"},
        {"grid of the wrong kind", [](json& c, json&) { c["levels"][1]["levelGrid"] = 7; },
         "catalogue.json: levels[1].levelGrid: 7 is not a text or an array of row texts"},
        {"X without an obstacle shape",
         [](json& c, json&) {
             WithoutObstacleShape(c);
             // The third level would report the missing obstacle shape too; with its obstacles
             // off, the X cells are the only thing left that needs it.
             c["levels"][2]["hasObstacles"] = false;
         },
         "catalogue.json: levels[1].levelGrid: has X cells, but no shape in availableShapes is an obstacle "
         "shape (a "
         "shapeTemplate containing \"Obstacle\")"},
        {"obstacles without an obstacle shape",
         [](json& c, json&) {
             WithoutObstacleShape(c);
             // The other way round from the case with X cells: a blank grid leaves hasObstacles on
             // the third level as the only cause.
             c["levels"][1]["levelGrid"] = {"....", "....", "...."};
         },
         "catalogue.json: levels[2].hasObstacles: set, but no shape in availableShapes is an obstacle shape "
         "(a "
         "shapeTemplate containing \"Obstacle\")"},
        {"no goals", [](json& c, json&) { c["levels"][0]["recipe"] = json::array(); },
         "catalogue.json: levels[0].recipe: empty, but the level places ordinary pieces and needs a goal "
         "that is "
         "not an obstacle goal"},
        {"only obstacle goals",
         [](json& c, json&) {
             // The two drawn goals go, leaving a goal that counts obstacles. The level still
             // places ordinary pieces, which then count towards nothing.
             c["levels"][2]["recipe"] = R"([{"shape": "PieceObstacle", "value": 2}])"_json;
         },
         "catalogue.json: levels[2].recipe: no goal is sure to be an ordinary piece, but the level places "
         "ordinary "
         "pieces (name a shape that is not an obstacle, or keep the obstacle shape out of usedShapeIDs)"},
        {"drawn shapes that may all be obstacles",
         [](json& c, json&) {
             // Shape 2 is the obstacle. Both goals without a shape may draw it, so in the worst
             // case all three goals ask for obstacles; with 0 and 1 a drawn goal is sure to be
             // ordinary.
             c["levels"][2]["usedShapeIDs"] = {0, 2};
         },
         "catalogue.json: levels[2].recipe: no goal is sure to be an ordinary piece, but the level places "
         "ordinary "
         "pieces (name a shape that is not an obstacle, or keep the obstacle shape out of usedShapeIDs)"},
        {"obstacle goal without obstacles",
         [](json& c, json&) {
             // A third goal on a level without hasObstacles. Three goals still fit the board's
             // three counters, so no second fault joins in.
             c["levels"][0]["recipe"].push_back(R"({"shape": "PieceObstacle", "value": 3})"_json);
         },
         "catalogue.json: levels[0].recipe[2].shape: an obstacle goal, but the level places no obstacles "
         "(hasObstacles off)"},
        {"drawn shape on a level without obstacles",
         [](json& c, json&) { c["levels"][0]["recipe"].push_back(json::object()); },
         "catalogue.json: levels[0].recipe[2].shape: no shape, and the drawn shape may be the obstacle "
         "shape, but "
         "the level places no obstacles (hasObstacles off)"},
        {"obstacle share too small for a board",
         [](json& c, json&) { c["levels"][2]["obstaclesPercentage"] = 5; },
         "catalogue.json: levels[2].recipe[2].shape: an obstacle goal, but the level places no obstacles "
         "(obstaclesPercentage 5 gives none of BoardA's 10 places)"},
        {"obstacle share above 100", [](json& c, json&) { c["levels"][2]["obstaclesPercentage"] = 120; },
         "catalogue.json: levels[2].obstaclesPercentage: 120 is outside 0 to 100"},
        // Found by fuzzing: the share was still turned into an obstacle count, past the int range.
        {"obstacle share far below 0",
         [](json& c, json&) { c["levels"][2]["obstaclesPercentage"] = -1.16e11; },
         "catalogue.json: levels[2].obstaclesPercentage: -1.16e+11 is outside 0 to 100"},
        {"more goals than counters",
         [](json& c, json&) {
             c["levels"][0]["recipe"].push_back(R"({"shape": "PieceBlast", "value": 3})"_json);
             c["levels"][0]["recipe"].push_back(R"({"shape": "PieceCircle", "value": 3})"_json);
         },
         "catalogue.json: levels[0].recipe: 4 goals, more than the board's 3 goal counters "
         "(boards.goalCounters)"},
        {"moves as text", [](json& c, json&) { c["levels"][0]["moves"] = "ten"; },
         "catalogue.json: levels[0].moves: \"ten\" is not an integer"},
        {"moves as a fraction", [](json& c, json&) { c["levels"][0]["moves"] = 2.5; },
         "catalogue.json: levels[0].moves: 2.5 is not an integer"},
        {"moves below -1", [](json& c, json&) { c["levels"][0]["moves"] = -5; },
         "catalogue.json: levels[0].moves: -5 is neither -1 (computed) nor a move count of 1 or more"},
        {"no moves", [](json& c, json&) { c["levels"][0]["moves"] = 0; },
         "catalogue.json: levels[0].moves: 0 is neither -1 (computed) nor a move count of 1 or more"},
        {"minus no moves", [](json& c, json&) { c["levels"][0]["moves"] = "@-0"; },
         "catalogue.json: levels[0].moves: 0 is neither -1 (computed) nor a move count of 1 or more"},
        {"an integer past 32 bits", [](json& c, json&) { c["repeatFromIndex"] = 3000000000LL; },
         "catalogue.json: repeatFromIndex: 3000000000 is outside the 32-bit integer range"},
        {"the largest 32-bit integer, read as itself",
         [](json& c, json&) { c["repeatFromIndex"] = 2147483647; },
         "catalogue.json: repeatFromIndex: 2147483647 is past the last level record (3 records, indexes 0 to "
         "2)"},
        {"the smallest 32-bit integer, read as itself",
         [](json& c, json&) { c["repeatFromIndex"] = -2147483648LL; },
         "catalogue.json: repeatFromIndex: -2147483648 is below 0"},
        {"not an object", [](json& c, json&) { c = json::array(); },
         "catalogue.json: an array is not an object holding the catalogue"},
        {"no candidates", [](json&, json& l) { l["MaxRandomColoursAvailable"] = json::array(); },
         "limits.json: MaxRandomColoursAvailable: empty (at least one candidate is required)"},
        {"candidate of the wrong kind",
         [](json&, json& l) {
             l["MaxRandomColoursAvailable"] = {1, "x"};
         },
         "limits.json: MaxRandomColoursAvailable[1]: \"x\" is not an integer"},
        {"count range empty", [](json&, json& l) { l["EachColourMaximumRequired"] = 2; },
         "limits.json: EachColourMaximumRequired: 2 is not above EachColourMinimumRequired (2); the upper "
         "end is "
         "exclusive"},
        {"count factor zero", [](json&, json& l) { l["EachColourMinimumRequired"] = 0; },
         "limits.json: EachColourMinimumRequired: 0 is below 1 (a drawn goal would be met before the first "
         "move)"},
        {"multiplier zero", [](json&, json& l) { l["EachColourMultiplier"] = 0; },
         "limits.json: EachColourMultiplier: 0 is below 1 (a drawn goal would be met before the first move)"},
        {"no computed moves", [](json&, json& l) { l["MovesMinimum"] = 0; },
         "limits.json: MovesMinimum: 0 is below 1 (a computed level would start without moves)"},
        {"move clamp upside down", [](json&, json& l) { l["MovesMaximum"] = 10; },
         "limits.json: MovesMaximum: 10 is below MovesMinimum (12)"},
        {"no pieces", [](json&, json& l) { l["BallsMaximum"] = 0; },
         "limits.json: BallsMaximum: 0 is below 2 (no level would get a chain of two pieces)"},
        {"one piece a level", [](json&, json& l) { l["BallsMaximum"] = 1; },
         "limits.json: BallsMaximum: 1 is below 2 (no level would get a chain of two pieces)"},
        {"goals past the supply", [](json&, json& l) { l["BallsMaximum"] = 30; },
         "catalogue.json: levels[2].recipe: the goals may ask for 52 pieces, more than the 30 a level is "
         "handed (limits.json BallsMaximum)"},
        {"a limits file of nothing, whose default supply is short",
         [](json&, json& l) { l = json::object(); },
         "catalogue.json: levels[2].recipe: the goals may ask for 52 pieces, more than the 20 a level is "
         "handed (limits.json BallsMaximum)"},
        {"piece limit as text", [](json&, json& l) { l["BallsMaximum"] = "many"; },
         "limits.json: BallsMaximum: \"many\" is not an integer"},
        {"a number past the range of a double", [](json&, json& l) { l["BallsMaximum"] = "@"; },
         "limits.json: line 2, column 23: number overflow parsing '1e309'"},
        {"a grid too wide", [](json& c, json&) { c["boards"]["GridWidth"] = 65536; },
         "catalogue.json: boards.GridWidth: 65536 is above 16, the most the game is known to handle", false},
        {"a grid too tall", [](json& c, json&) { c["boards"]["GridHeight"] = 65536; },
         "catalogue.json: boards.GridHeight: 65536 is above 24, the most the game is known to handle", false},
        {"too many goal counters", [](json& c, json&) { c["boards"]["goalCounters"] = 1000000; },
         "catalogue.json: boards.goalCounters: 1000000 is above 8, the most the game is known to handle"},
        {"a board too full",
         [](json& c, json&) { c["boards"]["templates"]["BoardB"]["maxPieceCount"] = 1000000; },
         "catalogue.json: boards.templates.BoardB.maxPieceCount: 1000000 is above 400, the most the game is "
         "known "
         "to handle"},
        {"a blast too strong", [](json& c, json&) { c["availableShapes"][3]["power"] = 1000; },
         "catalogue.json: availableShapes[3].power: 1000 is above 20, the most the game is known to handle"},
        {"too many moves", [](json& c, json&) { c["levels"][0]["moves"] = 1000000; },
         "catalogue.json: levels[0].moves: 1000000 is above 999, the most the game is known to handle"},
        {"a goal too large", [](json& c, json&) { c["levels"][0]["recipe"][1]["value"] = 2000000000; },
         "catalogue.json: levels[0].recipe[1].value: 2000000000 is above 10000, the most the game is known "
         "to "
         "handle"},
        {"a count multiplier that overflows", [](json&, json& l) { l["EachColourMultiplier"] = 1 << 30; },
         "limits.json: EachColourMultiplier: 1073741824 is above 100, the most the game is known to handle"},
        {"a count factor too large", [](json&, json& l) { l["EachColourMaximumRequired"] = 1 << 30; },
         "limits.json: EachColourMaximumRequired: 1073741824 is above 100, the most the game is known to "
         "handle"},
        {"a move clamp too high", [](json&, json& l) { l["MovesMaximum"] = 5000; },
         "limits.json: MovesMaximum: 5000 is above 999, the most the game is known to handle"},
        {"too many pieces for a level", [](json&, json& l) { l["BallsMaximum"] = 1000000; },
         "limits.json: BallsMaximum: 1000000 is above 10000, the most the game is known to handle"},
        {"an escape sequence in a name",
         [](json& c, json&) { c["levels"][0]["recipe"][0]["shape"] = "\x1b]0;pwned\x07"; },
         "catalogue.json: levels[0].recipe[0].shape: \"\\u001b]0;pwned\\u0007\" is not the shapeTemplate of "
         "any "
         "shape in availableShapes"},
        {"an escape sequence in a key",
         [](json& c, json&) {
             c["boards"]["templates"]["\x1b[2J\xc2\x9b"] = {{"maxPieceCount", 0}};
         },
         "catalogue.json: boards.templates.\\u001b[2J\\u009b.maxPieceCount: 0 is below 1"},
    };
    return cases;
}

} // namespace

TEST(CatalogueLoader, EachKindOfBrokenDataIsRefusedWithALineNamingFileRecordAndField) {
    for (const auto& c : BrokenCases()) {
        json catalogue = Catalogue();
        json limits = Limits();
        c.breakIt(catalogue, limits);
        const auto result = Load(catalogue, limits);
        EXPECT_FALSE(result.ok()) << c.what;
        // The expected line must be among the faults; cases marked as not alone may bring further
        // lines, as a grid width of 0 or an empty pool of shapes can make other checks fail as
        // well.
        EXPECT_THAT(result.report.faults, Contains(c.line)) << c.what;
        if (c.alone) {
            EXPECT_EQ(result.report.faults.size(), 1u)
                << c.what << ": " << ::testing::PrintToString(result.report.faults);
        }
    }
}

namespace {

// A field with two neighbouring values on either side of a limit. For an upper bound pastIt is one
// more than bound, for a lower bound one less, so a limit that is off by one fails in one
// direction or the other. The value is written into a copy of the valid documents, which reshape
// may first adapt.
struct BoundCase {
    const char* what;
    const char* file;
    const char* field; // as a fault line names it, for example levels[0].moves
    int bound;         // the last value the game takes
    int pastIt;        // the first it refuses
    // Reshapes the data, before the value is written, so that only this value decides.
    std::function<void(json& catalogue, json& limits, int value)> reshape = {};
    // How the refusal begins, when it is not the field's own line.
    std::string line = {};
};

// The JSON pointer to a field named as a fault line names it: levels[0].moves is /levels/0/moves.
json::json_pointer Pointer(const std::string& field) {
    // levels[2].recipe[0].value first becomes /levels/2]/recipe/0]/value, as dots and opening
    // brackets turn into slashes, and then /levels/2/recipe/0/value once the closing brackets are
    // dropped. Names that themselves contain a dot, bracket, slash or tilde cannot be addressed
    // this way.
    std::string pointer = "/" + field;
    for (char& ch : pointer)
        if (ch == '.' || ch == '[') ch = '/';
    std::erase(pointer, ']');
    return json::json_pointer(pointer);
}

// LoadWith picks the document by comparing these pointers, not the characters, so a case must use
// the constants and not a literal of the same text.
constexpr const char* kCatalogueFile = "catalogue.json";
constexpr const char* kLimitsFile = "limits.json";

// One level of one goal of two pieces on the smallest board: the data the lower bounds leave room for.
void OneSmallLevel(json& c, json&, int) {
    // With the other two levels gone, a grid of width 1, a board of one place, a single goal
    // counter or a supply of 2 contradicts nothing else. The goal of 2 is exactly the smallest
    // supply.
    c["levels"] = json::array({R"({"recipe": [{"shape": "PieceCircle", "value": 2}], "moves": 1,
                                   "boardShapeTemplate": "BoardA"})"_json});
    // The valid catalogue has 1 here, which would lie past the only record left.
    c["repeatFromIndex"] = 0;
}

// The grid level's text, with its two X cells, drawn on a board of `width` x `height` cells.
void SetGrid(json& c, int width, int height) {
    // Row 1 starts with XX and the rest is dots: for 4 x 3 the rows are four dots, XX.. and four
    // dots again. The width must be at least 2, since width - 2 becomes an unsigned length, and
    // the height at least 2, or there is no row for the X cells and the level's obstacle goal has
    // nothing to count.
    json rows = json::array();
    for (int r = 0; r < height; ++r)
        rows.push_back(r == 1 ? "XX" + std::string(static_cast<size_t>(width) - 2, '.')
                              : std::string(static_cast<size_t>(width), '.'));
    c["levels"][1]["levelGrid"] = rows;
}

// Goals as large as the bounds allow need the largest supply.
void LargestSupply(json&, json& l, int) {
    l["BallsMaximum"] = CatalogueValidator::kMostPiecesPerLevel;
}

const std::vector<BoundCase>& BoundCases() {
    using V = CatalogueValidator;
    // Upper bounds come from the validator's constants, so these cases follow when a constant
    // changes. The fault lines in BrokenCases repeat some of them as plain text, such as 16
    // columns or 999 moves, and have to be changed by hand. Lower bounds are plain numbers here,
    // and cases without a reshape rely on the valid data: a tail index of 2 passes because there
    // are 3 records.
    static const std::vector<BoundCase> cases = {
        {"first record of the tail", kCatalogueFile, "repeatFromIndex", 0, -1},
        {"last record of the tail", kCatalogueFile, "repeatFromIndex", 2, 3},
        {"weakest blast", kCatalogueFile, "availableShapes[3].power", 0, -1},
        {"strongest blast", kCatalogueFile, "availableShapes[3].power", V::kMostBlastPower,
         V::kMostBlastPower + 1},
        {"narrowest grid", kCatalogueFile, "boards.GridWidth", 1, 0, OneSmallLevel},
        {"widest grid", kCatalogueFile, "boards.GridWidth", V::kMostGridColumns, V::kMostGridColumns + 1,
         [](json& c, json&, int v) { SetGrid(c, v, 3); }},
        {"lowest grid", kCatalogueFile, "boards.GridHeight", 1, 0, OneSmallLevel},
        {"tallest grid", kCatalogueFile, "boards.GridHeight", V::kMostGridRows, V::kMostGridRows + 1,
         [](json& c, json&, int v) { SetGrid(c, 4, v); }},
        {"fewest goal counters", kCatalogueFile, "boards.goalCounters", 1, 0, OneSmallLevel},
        {"most goal counters", kCatalogueFile, "boards.goalCounters", V::kMostGoalCounters,
         V::kMostGoalCounters + 1},
        {"smallest board", kCatalogueFile, "boards.templates.BoardA.maxPieceCount", 1, 0, OneSmallLevel},
        {"largest board", kCatalogueFile, "boards.templates.BoardA.maxPieceCount", V::kMostPiecesOnABoard,
         V::kMostPiecesOnABoard + 1},
        {"fewest moves", kCatalogueFile, "levels[0].moves", 1, 0},
        {"most moves", kCatalogueFile, "levels[0].moves", V::kMostMoves, V::kMostMoves + 1},
        {"largest goal", kCatalogueFile, "levels[0].recipe[0].value", V::kMostPiecesPerGoal,
         V::kMostPiecesPerGoal + 1,
         [](json& c, json& l, int v) {
             // The second goal of 10 would push the total to 10010, past the largest supply of
             // 10000, so the bound could never be accepted.
             c["levels"][0]["recipe"].erase(1);
             LargestSupply(c, l, v);
         }},
        {"whole board of obstacles", kCatalogueFile, "levels[2].obstaclesPercentage", 100, 101},
        {"smallest count factor", kLimitsFile, "EachColourMinimumRequired", 1, 0},
        {"narrowest count range (its upper end is exclusive)", kLimitsFile, "EachColourMaximumRequired", 3,
         2},
        {"largest count factor", kLimitsFile, "EachColourMaximumRequired", V::kMostCountFactor,
         V::kMostCountFactor + 1, LargestSupply},
        {"smallest multiplier", kLimitsFile, "EachColourMultiplier", 1, 0},
        {"largest multiplier", kLimitsFile, "EachColourMultiplier", V::kMostCountFactor,
         V::kMostCountFactor + 1, LargestSupply},
        {"fewest computed moves", kLimitsFile, "MovesMinimum", 1, 0},
        {"move clamp of one value", kLimitsFile, "MovesMaximum", 12, 11},
        {"most computed moves", kLimitsFile, "MovesMaximum", V::kMostMoves, V::kMostMoves + 1},
        {"smallest supply", kLimitsFile, "BallsMaximum", 2, 1, OneSmallLevel},
        // The drawn level asks for at most 25 + 25 + 2 pieces.
        {"supply that just meets the goals", kLimitsFile, "BallsMaximum", 52, 51, nullptr,
         "catalogue.json: levels[2].recipe: the goals may ask for 52 pieces"},
        {"largest supply", kLimitsFile, "BallsMaximum", V::kMostPiecesPerLevel, V::kMostPiecesPerLevel + 1},
    };
    return cases;
}

// The catalogue and limits of the tests with one value written; the catalogue's result.
CatalogueLoader::Result LoadWith(const BoundCase& c, int value) {
    json catalogue = Catalogue();
    json limits = Limits();
    // The data is adapted first and the value written last, so the reshaping cannot overwrite it
    // and the path can point into the levels it put there. A limits field that is absent, such as
    // EachColourMaximumRequired, is created by the write.
    if (c.reshape) c.reshape(catalogue, limits, value);
    (c.file == kLimitsFile ? limits : catalogue)[Pointer(c.field)] = value;
    return Load(catalogue, limits);
}

} // namespace

TEST(CatalogueLoader, EveryBoundedValueIsTakenAtItsBoundAndRefusedJustPastIt) {
    for (const auto& c : BoundCases()) {
        SCOPED_TRACE(c.what);
        // Taking the bound itself with no fault at all shows that nothing else in the adapted data
        // is wrong; the refusal below then comes from the one step further.
        const auto taken = LoadWith(c, c.bound);
        EXPECT_TRUE(taken.ok()) << c.bound;
        EXPECT_THAT(taken.report.faults, ::testing::IsEmpty());

        const auto refused = LoadWith(c, c.pastIt);
        EXPECT_FALSE(refused.ok()) << c.pastIt;
        // Only the beginning is compared, as the wording after the value differs from field to
        // field. The blank after the number keeps 17 from matching 170.
        const std::string line =
            c.line.empty() ? std::string(c.file) + ": " + c.field + ": " + std::to_string(c.pastIt) + " "
                           : c.line;
        EXPECT_THAT(refused.report.faults, Contains(::testing::StartsWith(line)));
    }
}

TEST(CatalogueLoader, ASyntaxErrorNamesTheLineAndColumnWhereItStands) {
    // Column 27 of the third line is the closing brace: the comma before it, in column 26,
    // promises another field.
    const std::string text = "{\n  \"repeatFromIndex\": 0,\n  \"levels\": [{\"moves\": 20,}]\n}\n";
    const auto result = CatalogueLoader::Parse(text, Limits().dump());
    ASSERT_FALSE(result.ok());
    ASSERT_EQ(result.report.faults.size(), 1u);
    EXPECT_THAT(result.report.faults[0], HasSubstr("catalogue.json: line 3, column 27: syntax error"));

    // The text ends after 19 characters with the object still open, so the position is column 20,
    // one past the last character. The catalogue is valid and adds no line.
    const auto limits = CatalogueLoader::Parse(Catalogue().dump(), "{\"BallsMaximum\": 20");
    EXPECT_THAT(limits.report.faults, ElementsAre(HasSubstr("limits.json: line 1, column 20: ")));
}

TEST(CatalogueLoader, LineAndColumnCountFromOne) {
    EXPECT_EQ(engine::JsonText::LineAndColumn("abc", 1), (std::pair<size_t, size_t>{1, 1}));
    EXPECT_EQ(engine::JsonText::LineAndColumn("abc", 3), (std::pair<size_t, size_t>{1, 3}));
    EXPECT_EQ(engine::JsonText::LineAndColumn("a\nbc", 3), (std::pair<size_t, size_t>{2, 1}));
    EXPECT_EQ(engine::JsonText::LineAndColumn("a\nbc", 4), (std::pair<size_t, size_t>{2, 2}));
    EXPECT_EQ(engine::JsonText::LineAndColumn("a\n", 9), (std::pair<size_t, size_t>{2, 1})) << "past the end";
}

TEST(CatalogueLoader, WarningsNameUnknownFieldsAndShiftedRowsAndTheDataIsStillUsed) {
    json catalogue = Catalogue();
    json limits = Limits();
    catalogue["levels"][0]["hasObstacle"] = true;
    catalogue["levels"][1]["recipe"][0]["colourId"] = 1;
    // Rows of 4, 5 and 3 cells add up to the required 12, so the grid is accepted although its
    // rows are shifted; a wrong total would be a fault.
    catalogue["levels"][1]["levelGrid"] = {"....", ".XX..", "..."};
    catalogue["boards"]["templates"]["BoardA"]["capacity"] = 3;
    limits["BallMaximum"] = 100;
    // Too few to fill a board, but as many as the goals ask for.
    limits["BallsMaximum"] = 11;
    for (auto& goal : catalogue["levels"][0]["recipe"]) goal["value"] = 5;
    for (int goal : {0, 1}) catalogue["levels"][2]["recipe"][goal]["value"] = 4;
    const auto result = Load(catalogue, limits);
    EXPECT_TRUE(result.ok()) << ::testing::PrintToString(result.report.faults);
    EXPECT_THAT(result.report.warnings,
                ::testing::UnorderedElementsAre(
                    "catalogue.json: levels[0].hasObstacle: unknown field, ignored",
                    "catalogue.json: levels[1].recipe[0].colourId: unknown field, ignored",
                    "catalogue.json: boards.templates.BoardA.capacity: unknown field, ignored",
                    "catalogue.json: levels[1].levelGrid: row 1 has 5 cells, not 4; the rows after it shift",
                    "catalogue.json: levels[1].levelGrid: row 2 has 3 cells, not 4; the rows after it shift",
                    "limits.json: BallMaximum: unknown field, ignored",
                    "limits.json: BallsMaximum: 11 pieces cannot fill BoardB (12 places)"));
}

TEST(CatalogueLoader, TemplateNamesAreCheckedOnlyAgainstAGivenSet) {
    const std::set<std::string> all = {"PieceCircle", "PieceSquare", "PieceObstacle",
                                       "PieceBlast",  "BoardA",      "BoardB"};
    EXPECT_TRUE(Load(Catalogue(), Limits(), all).ok());
    EXPECT_TRUE(Load(Catalogue(), Limits(), std::nullopt).ok());

    // Each of the two names removed stands in one place in the catalogue, so exactly one fault
    // follows. BoardA would not do: levels[0] names it as well as the pool.
    auto withoutBlast = all;
    withoutBlast.erase("PieceBlast");
    EXPECT_THAT(
        Load(Catalogue(), Limits(), withoutBlast).report.faults,
        ElementsAre(
            "catalogue.json: availableShapes[3].shapeTemplate: \"PieceBlast\" is not a known template"));
    auto withoutBoard = all;
    withoutBoard.erase("BoardB");
    EXPECT_THAT(
        Load(Catalogue(), Limits(), withoutBoard).report.faults,
        ElementsAre("catalogue.json: availableBoardTemplates[1]: \"BoardB\" is not a known template"));
}

TEST(CatalogueValidator, AValidatorGivenNoTemplateNamesInPlaceStillChecksLater) {
    // Found by fuzzing: the names were held by reference, so a std::nullopt passed in place dangled.
    auto catalogue = *Load(Catalogue()).catalogue;
    // Puts the first shape into the pool a second time, at index 4. The loader has already
    // accepted the catalogue, so this gives the validator, built by hand below, something to
    // report.
    catalogue.progression.availableShapes.push_back(catalogue.progression.availableShapes[0]);
    FaultList report;
    CatalogueValidator validator(catalogue, report, "catalogue.json", "limits.json", std::nullopt);
    validator.ValidateCatalogue();
    EXPECT_THAT(report.faults,
                Contains(HasSubstr("availableShapes[4].shapeTemplate: \"PieceCircle\" is already")));
}

TEST(CatalogueLoader, AFileThatCannotBeReadIsAFault) {
    TempDir dir;
    // Neither file exists in the new directory; Contains leaves room for a line about the limits
    // file as well.
    const auto result = CatalogueLoader::Load(dir.path() / "none.json", dir.path() / "limits.json");
    EXPECT_FALSE(result.ok());
    EXPECT_THAT(result.report.faults, Contains(HasSubstr("none.json: does not exist")));
}

TEST(ShippedCatalogue, PassesEveryCheckWithoutAWarning) {
    const auto assets = ShippedAssets();
    const auto result =
        CatalogueLoader::Load(assets / "catalogue.json", assets / "limits.json", kShippedTemplates);
    ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.report.faults);
    EXPECT_TRUE(result.report.warnings.empty()) << ::testing::PrintToString(result.report.warnings);
}

TEST(ShippedCatalogue, OffersAnEveningOfLevelsThatRampUpGently) {
    const auto assets = ShippedAssets();
    const auto result = CatalogueLoader::Load(assets / "catalogue.json", assets / "limits.json");
    ASSERT_TRUE(result.ok());
    const LevelProgression& p = result.catalogue->progression;
    EXPECT_GE(p.levels.size(), 40u);
    // With 40 records or more and an index of at most 28, the tail holds at least 12 records.
    EXPECT_GE(p.repeatFromIndex, 20);
    EXPECT_LE(p.repeatFromIndex, 28);
    EXPECT_GE(p.shapeColors.size(), 6u);
    EXPECT_LE(p.shapeColors.size(), 8u);
    EXPECT_GE(p.availableBoardTemplates.size(), 3u);
    EXPECT_GE(p.BgColors.size(), 2u);

    size_t gridWithX = 0, randomFill = 0, drawnGoals = 0, authoredGoals = 0;
    for (size_t i = 0; i < p.levels.size(); ++i) {
        const LevelData& level = p.levels[i];
        if (level.levelGrid && level.levelGrid->find('X') != std::string::npos) ++gridWithX;
        if (!level.levelGrid) ++randomFill;
        std::set<const ShapeDefinition*> shapes;
        for (const auto& goal : level.recipe) {
            (goal.value > 0 ? authoredGoals : drawnGoals) += 1;
            if (!goal.shape) continue;
            // insert reports false for a shape already seen on this level. Shapes are compared by
            // address, which works because goals share the pool's objects; goals without a shape
            // have been skipped above, after being counted.
            EXPECT_TRUE(shapes.insert(goal.shape.get()).second)
                << "level " << i + 1
                << ": goals that name a shape name different ones, for colour-blind players";
            // Blast pieces come with the first hard level after the tenth.
            if (i < 12) {
                // i counts from 0 and the texts from 1, so this covers levels 1 to 12.
                EXPECT_FALSE(goal.shape->IsBlast) << "level " << i + 1 << ": no blast goal early on";
            }
        }
        // Levels 1 to 4 are held to a simple form: random fill, no obstacles, no more than three
        // goals and a move count of their own instead of a computed one.
        if (i < 4) {
            EXPECT_LE(level.recipe.size(), 3u) << "level " << i + 1;
            EXPECT_FALSE(level.levelGrid || level.hasObstacles) << "level " << i + 1;
            // How many moves are generous is measured, not guessed: docs/difficulty.json holds the
            // curve, and ShippedCurve checks it against these limits.
            EXPECT_GT(level.moves, 0) << "level " << i + 1 << ": authored moves";
        }
    }
    EXPECT_GE(gridWithX, 5u);
    EXPECT_GE(randomFill, 5u);
    EXPECT_GE(drawnGoals, 5u);
    EXPECT_GE(authoredGoals, 5u);
}

TEST(CheckLevels, TheShippedCatalogueIsCleanAndBrokenCopiesExitOne) {
    const auto assets = ShippedAssets();
    std::ostringstream out;
    EXPECT_EQ(CheckLevelsCommand(assets / "catalogue.json", std::nullopt, out), 0) << out.str();
    EXPECT_THAT(out.str(), HasSubstr("no faults"));

    TempDir dir;
    const std::string text = ReadText(assets / "catalogue.json");
    // The limits go beside the broken copies, since the runs on those copies pass no path to a
    // limits file.
    WriteText(dir.path() / "limits.json", ReadText(assets / "limits.json"));

    json past = json::parse(text);
    // The number of records is one past the last index, whatever the shipped catalogue's size. The
    // check below stops before the number for the same reason.
    past["repeatFromIndex"] = past["levels"].size();
    WriteText(dir.path() / "past.json", past.dump(2));
    std::ostringstream pastOut;
    EXPECT_EQ(CheckLevelsCommand(dir.path() / "past.json", std::nullopt, pastOut), 1);
    EXPECT_THAT(pastOut.str(), HasSubstr("past.json: repeatFromIndex: "));

    // A second comma after the tail index, on the line that holds it.
    const size_t at = text.find("\"repeatFromIndex\"");
    const size_t lineEnd = text.find('\n', at);
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
    // Turns the end of that line from one comma into two, so the error lies on the same line and
    // its number is the count of newlines before the field plus one. This needs the field to be
    // present and not the last of its object, or no comma would stand there already.
    WriteText(dir.path() / "syntax.json", text.substr(0, lineEnd) + "," + text.substr(lineEnd));
    std::ostringstream syntaxOut;
    EXPECT_EQ(CheckLevelsCommand(dir.path() / "syntax.json", std::nullopt, syntaxOut), 1);
    EXPECT_THAT(syntaxOut.str(), HasSubstr("syntax.json: line " + std::to_string(line) + ", column "));

    std::ostringstream missingLimits;
    EXPECT_EQ(CheckLevelsCommand(assets / "catalogue.json", dir.path() / "absent.json", missingLimits), 1);
    EXPECT_THAT(missingLimits.str(), HasSubstr("absent.json: does not exist"));
}
