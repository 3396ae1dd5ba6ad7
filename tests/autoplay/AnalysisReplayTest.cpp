// A small slice of the difficulty analysis played again and compared, figure by figure, with the one
// stored beside this test: a change to the rules, the physics, the levels or a persona shows here as
// the figures it moves. After a change meant to move them, make the slice again with
//   chainpop --analyse-levels 17-19 --plays 2 --report tests/autoplay/data/analysis-slice.json
// and say in the commit why the figures moved.
#include "autoplay/LevelAnalysis.h"
#include "support/TestApp.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

const std::filesystem::path kStored = std::filesystem::path(CHAINPOP_SOURCE_ASSETS).parent_path() / "tests" /
                                      "autoplay" / "data" / "analysis-slice.json";

// Timings differ from run to run; every other figure must not.
bool Timing(const std::string& key) {
    return key == "cpuSecondsPerPlay" || key == "wallSeconds";
}

void Compare(const nlohmann::json& expected, const nlohmann::json& actual, const std::string& path,
             std::vector<std::string>& differences) {
    if (expected.is_object() && actual.is_object()) {
        for (const auto& [key, value] : expected.items())
            if (!Timing(key))
                Compare(value, actual.contains(key) ? actual[key] : nlohmann::json(), path + "." + key,
                        differences);
        for (const auto& [key, value] : actual.items())
            if (!Timing(key) && !expected.contains(key)) differences.push_back(path + "." + key + " is new");
        return;
    }
    if (expected.is_array() && actual.is_array() && expected.size() == actual.size()) {
        for (size_t i = 0; i < expected.size(); ++i)
            Compare(expected[i], actual[i], path + "[" + std::to_string(i) + "]", differences);
        return;
    }
    if (expected != actual)
        differences.push_back(path + ": " + expected.dump() + " was expected, " + actual.dump() + " came");
}

} // namespace

TEST(AnalysisReplay, ASliceOfTheAnalysisPlaysExactlyAsStored) {
    std::ifstream in(kStored);
    ASSERT_TRUE(in) << kStored;
    const nlohmann::json expected = nlohmann::json::parse(in);
    TempDir dir;
    LevelAnalysis::Options options;
    options.first = expected["firstLevel"];
    options.last = expected["lastLevel"];
    options.plays = expected["playsPerLevel"];
    options.skill = expected["skill"];
    options.assetsDir = TestApp::Config({}).assetsDir;
    options.reportFile = dir.path() / "slice.json";
    std::ostringstream out, err;
    ASSERT_EQ(LevelAnalysis::Run(options, out, err, false), 0) << err.str();
    std::ifstream made(options.reportFile);
    const nlohmann::json actual = nlohmann::json::parse(made);
    std::vector<std::string> differences;
    Compare(expected, actual, "report", differences);
    std::string listed;
    for (const auto& d : differences) listed += "\n  " + d;
    EXPECT_TRUE(differences.empty()) << differences.size()
                                     << " figures moved (see the top of this test):" << listed;
}
