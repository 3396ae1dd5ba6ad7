// The aim-and-shoot levels as the game reads them: the shipped ones, and each way of breaking them
// that the shooting board cannot play.
#include "content/GameAssets.h"
#include "content/GameContent.h"
#include "support/TestApp.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// The path comes from a build definition. The tests only read from here; edited catalogues are
// written to a temporary directory.
const std::filesystem::path kShipped = CHAINPOP_SOURCE_ASSETS;

// Parses the file anew on each call, so a case can edit its copy without touching the next one's.
// A missing or malformed file makes json::parse throw, which fails the test.
json Shipped() {
    std::ifstream in(kShipped / "shooter.json");
    return json::parse(in);
}

// Puts the shipped limits, unchanged, beside the given catalogue and loads the directory, so a
// fault found can come from the edit alone.
CatalogueLoader::Result Load(const std::filesystem::path& dir, const json& catalogue) {
    std::filesystem::copy_file(kShipped / "shooter-limits.json", dir / "shooter-limits.json",
                               std::filesystem::copy_options::overwrite_existing);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader reads it.
    std::ofstream(dir / "shooter.json") << catalogue.dump(2);
    return GameAssets::LoadShootingLevels(dir, GameContent::TemplateNames());
}

} // namespace

TEST(ShootingLevels, TheShippedOnesLoadAndEachLevelCanBeWonFromOneFill) {
    TempDir dir;
    const auto result = Load(dir.path(), Shipped());
    // Stops here on a fault and prints the faults, since the catalogue is dereferenced next.
    ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.report.faults);
    EXPECT_GE(result.catalogue->progression.levels.size(), 10u);
}

TEST(ShootingLevels, WhatTheShootingBoardCannotPlayIsRefusedWithTheFieldNamed) {
    // One edit to an otherwise shipped catalogue, and the text that some reported fault must
    // contain.
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        std::string line;
    };
    // The expected texts lean on the shipped data: an appended colour is the fifth and an appended
    // shape has index 4 because four of each are there already.
    const std::vector<Case> cases{
        {"a fifth colour", [](json& c) { c["shapeColors"].push_back("#FFFFFF"); },
         "shooter.json: shapeColors: 5 colours, but the projectile comes in 4 (at most 4)"},
        {"a piece that falls",
         [](json& c) {
             c["availableShapes"].push_back(
                 {{"shapeImage", "ShapeSquare"}, {"shapeTemplate", "PieceSquare"}});
         },
         "shooter.json: availableShapes[4].shapeTemplate: \"PieceSquare\" is not a rising piece"},
        {"a board of the main game",
         [](json& c) {
             c["boards"]["templates"]["BoardClassic"] = {{"maxPieceCount", 70}};
             c["levels"][2]["boardShapeTemplate"] = "BoardClassic";
         },
         "shooter.json: levels[2].boardShapeTemplate: \"BoardClassic\" is not the shooting board "
         "(BoardShooter)"},
        {"refills", [](json& c) { c["levels"][1]["shouldReplenish"] = true; },
         "shooter.json: levels[1].shouldReplenish: true, but the shooting board never refills"},
        {"goals past one fill",
         [](json& c) {
             // Within the supply, but not on a board that holds fewer.
             c["boards"]["templates"]["BoardShooter"]["maxPieceCount"] = 150;
             // 100 + 50 + 1 = 151, just one more than the 150 pieces the board was given above.
             c["levels"][1]["recipe"][0]["value"] = 100;
             c["levels"][1]["recipe"][1]["value"] = 50;
             c["levels"][1]["recipe"][2]["value"] = 1;
         },
         "shooter.json: levels[1].recipe: the goals may ask for 151 pieces, more than the 150 one fill puts"},
        {"a drawn goal counted at its most",
         [](json& c) {
             // The two fixed goals make 165. With its value erased the third goal is drawn, and
             // the expected total of 185 means it is counted as 20.
             c["levels"][1]["recipe"][0]["value"] = 150;
             c["levels"][1]["recipe"][1]["value"] = 15;
             c["levels"][1]["recipe"][2].erase("value");
         },
         "the goals may ask for 185 pieces"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        json catalogue = Shipped();
        c.edit(catalogue);
        const auto result = Load(dir.path(), catalogue);
        EXPECT_FALSE(result.ok()) << c.what;
        // Looks for the text in any of the faults, so an edit that causes further faults still
        // passes.
        EXPECT_THAT(result.report.faults, ::testing::Contains(::testing::HasSubstr(c.line))) << c.what;
    }
}
