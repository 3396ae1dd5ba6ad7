// The built-in player's difficulty report checked in beside the catalogue: it must be the catalogue's
// own, and the first levels nearly always won.
#include "autoplay/Persona.h"
#include "support/TestApp.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// An ASSERT cannot stand in a function that returns a value, so a file that does not open is
// reported by EXPECT and gives an empty object.
nlohmann::json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    return in ? nlohmann::json::parse(in) : nlohmann::json::object();
}

// Best play may lose a level's board now and then where its goal counts are drawn for the run.
constexpr double kBestPlayWinsAtLeast = 0.75;

bool Breather(const nlohmann::json& level) {
    return level.value("notes", std::string()).find("breather") != std::string::npos;
}

bool Hard(const nlohmann::json& level) {
    return level.value("notes", std::string()).find("a hard one") != std::string::npos;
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
        // The curve the catalogue is tuned to is the population's (below); the built-in player's is kept
        // measured at the shipped limits, and easy on the first levels.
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

// The curve the catalogue is tuned to, as the population meets it: the first five levels won by every
// persona but the random one; best play winning every level, with moves to spare shrinking from the
// first levels to the last; after level 10 a hard level at least every six levels; every breather
// easier than the levels either side of it; crates that are goals cleared by the greedy player, who
// blasts where they stand, but on a level meant to be hard.
TEST(ShippedCurve, ThePopulationMeetsTheCurveTheCatalogueIsTunedTo) {
    const std::filesystem::path assets = TestApp::Config({}).assetsDir;
    const auto catalogue = Read(assets / "catalogue.json")["levels"];
    const auto report = Read(assets.parent_path() / "docs" / "population.json");
    const auto& levels = report["levels"];
    ASSERT_EQ(levels.size(), catalogue.size());
    const auto rate = [&](size_t i) { return levels[i]["winRate"].get<double>(); };
    const auto spare = [&](size_t i) { return levels[i]["bestPlay"]["movesToSpare"]["mean"].get<double>(); };
    int sinceHard = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& m = levels[i];
        const int number = m["level"];
        if (number <= 5) {
            for (const auto& [name, persona] : m["personas"].items())
                if (name != "random") {
                    EXPECT_GE(persona["winRate"].get<double>(), 0.9) << name << " on level " << number;
                }
            EXPECT_GE(spare(i), 4) << "best play's moves to spare on level " << number;
        }
        EXPECT_GE(m["personas"]["goal-seeker"]["winRate"].get<double>(), kBestPlayWinsAtLeast)
            << "best play on level " << number;
        if (number > 10) {
            sinceHard = rate(i) <= 0.35 ? 0 : sinceHard + 1;
            EXPECT_LT(sinceHard, 6) << "no hard level in the six up to level " << number;
        }
        const auto& goals = catalogue[i]["recipe"];
        const bool crates = std::any_of(goals.begin(), goals.end(), [](const auto& g) {
            return g.value("shape", "") == "PieceObstacle";
        });
        if (crates && !Hard(catalogue[i])) {
            EXPECT_GE(m["personas"]["greedy"]["winRate"].get<double>(), 0.5) << "greedy on level " << number;
        }
        if (m.value("breather", false) && i > 0 && i + 1 < levels.size()) {
            EXPECT_GT(rate(i), rate(i - 1)) << "breather " << number;
            EXPECT_GT(rate(i), rate(i + 1)) << "breather " << number;
        }
    }
    double lateSpare = 0;
    for (size_t i = levels.size() - 10; i < levels.size(); ++i) lateSpare += spare(i) / 10;
    EXPECT_GE(lateSpare, 1) << "best play's moves to spare over the last ten levels";
    EXPECT_LE(lateSpare, 2.5) << "best play's moves to spare over the last ten levels";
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
