// The difficulty report checked in beside the catalogue: it must be the catalogue's own and meet
// the curve the levels are tuned to.
#include "autoplay/Persona.h"
#include "support/TestApp.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

nlohmann::json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    return in ? nlohmann::json::parse(in) : nlohmann::json::object();
}

bool Breather(const nlohmann::json& level) {
    return level.value("notes", std::string()).find("breather") != std::string::npos;
}

} // namespace

TEST(ShippedCurve, TheReportMeasuresTheShippedLevelsAndMeetsTheCurve) {
    const std::filesystem::path assets = TestApp::Config({}).assetsDir;
    const auto levels = Read(assets / "catalogue.json")["levels"];
    const auto report = Read(assets.parent_path() / "docs" / "difficulty.json");
    const auto& measured = report["levels"];
    ASSERT_EQ(measured.size(), levels.size()) << "the report covers every level";
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& m = measured[i];
        const int number = static_cast<int>(i) + 1;
        ASSERT_EQ(m["level"], number);
        EXPECT_EQ(m["moveLimit"], levels[i]["moves"])
            << "level " << number << " changed since it was measured";
        const double rate = m["winRate"];
        if (number <= 5) {
            EXPECT_GE(rate, 0.9) << "level " << number;
        }
        if (number >= 28 && number <= 32) {
            EXPECT_GE(rate, 0.4) << "level " << number;
            EXPECT_LE(rate, 0.7) << "level " << number;
        }
        if (i > 0 && !Breather(levels[i]) && !Breather(levels[i - 1])) {
            EXPECT_LE(std::abs(rate - measured[i - 1]["winRate"].get<double>()), 0.25)
                << "levels " << number - 1 << " and " << number;
        }
    }
    EXPECT_EQ(report["player"]["illegalChains"], 0);
}

// The population's report checked in beside the catalogue: it must measure the shipped levels with
// every persona, so a change to a level's moves or to the population shows until it is measured again.
TEST(ShippedCurve, ThePopulationReportMeasuresTheShippedLevelsWithEveryPersona) {
    const std::filesystem::path assets = TestApp::Config({}).assetsDir;
    const auto levels = Read(assets / "catalogue.json")["levels"];
    const auto report = Read(assets.parent_path() / "docs" / "population.json");
    const auto& measured = report["levels"];
    ASSERT_EQ(measured.size(), levels.size()) << "the report covers every level";
    std::vector<std::string> personas;
    for (const auto& p : report["personas"]) personas.push_back(p["name"]);
    EXPECT_EQ(personas, Persona::PopulationNames());
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& m = measured[i];
        const int number = static_cast<int>(i) + 1;
        ASSERT_EQ(m["level"], number);
        EXPECT_EQ(m["moveLimit"], levels[i]["moves"])
            << "level " << number << " changed since it was measured";
        EXPECT_EQ(m.value("breather", false), Breather(levels[i])) << "level " << number;
        for (const auto& name : personas)
            EXPECT_EQ(m["personas"][name]["plays"], report["playsPerLevel"])
                << name << " on level " << number;
        // The random player is the floor: every real persona does better over the first levels.
        if (number <= 5)
            for (const auto& name : personas)
                if (name != "random") {
                    EXPECT_GT(m["personas"][name]["winRate"].get<double>(),
                              m["personas"]["random"]["winRate"].get<double>())
                        << name << " on level " << number;
                }
    }
    EXPECT_EQ(report["player"]["illegalChains"], 0);
}

TEST(ShippedCurve, TheShootingReportMeasuresTheShootingLevelsAndMeetsTheirCurve) {
    const std::filesystem::path assets = TestApp::Config({}).assetsDir;
    const auto levels = Read(assets / "shooter.json")["levels"];
    const auto report = Read(assets.parent_path() / "docs" / "shooter-difficulty.json");
    const auto& measured = report["levels"];
    ASSERT_GE(levels.size(), 10u) << "the mode has a curve of its own";
    ASSERT_EQ(measured.size(), levels.size()) << "the report covers every shooting level";
    const size_t last = levels.size();
    for (size_t i = 0; i < last; ++i) {
        const auto& m = measured[i];
        const size_t number = i + 1;
        ASSERT_EQ(m["level"], number);
        EXPECT_EQ(m["moveLimit"], levels[i]["moves"])
            << "shooting level " << number << " changed since it was measured";
        const double rate = m["winRate"];
        if (number <= 2) {
            EXPECT_GE(rate, 0.9) << "shooting level " << number;
        }
        if (number + 2 >= last) {
            EXPECT_GE(rate, 0.4) << "shooting level " << number;
            EXPECT_LE(rate, 0.75) << "shooting level " << number;
        }
        if (i > 0 && !Breather(levels[i]) && !Breather(levels[i - 1])) {
            EXPECT_LE(std::abs(rate - measured[i - 1]["winRate"].get<double>()), 0.25)
                << "shooting levels " << number - 1 << " and " << number;
        }
    }
}
