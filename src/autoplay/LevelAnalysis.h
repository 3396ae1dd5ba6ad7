#pragma once

#include "autoplay/LevelPlay.h"

#include <filesystem>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// Plays a range of levels many times with each persona of the population (or the built-in player),
// each play in a process of its own so that plays never share state, as many at once as there are
// jobs; then reports per level and per persona how often it was won (with a 95 % interval), after how
// many tries, with how many moves, how many goal pieces a loss left, how long the chains were and how
// each play ended, and per level the population's pass rate and the moves best play has to spare.
class LevelAnalysis {
public:
    struct Options {
        int first = 1;
        int last = 1;
        int plays = 20;
        double skill = 0;
        // Who plays; the population when empty.
        std::vector<std::string> personas;
        // The player plays by keys instead of the pointer; the report says which.
        bool byKeys = false;
        // The plays are taught the lessons as they come; the report says whether.
        bool tutorial = false;
        // 0: one job per core.
        int jobs = 0;
        std::filesystem::path assetsDir;
        // Empty for the main game's levels; the aim-and-shoot scene's name for its levels.
        std::string scene;
        std::filesystem::path reportFile;
        std::filesystem::path plotFile;
    };

    // Returns the exit status: 0 when every play kept the board's rules and the files were
    // written, 1 otherwise. Progress and each broken rule go to `err` (a bar when it is a
    // terminal); the report goes to `out` when no report file is named.
    static int Run(const Options& options, std::ostream& out, std::ostream& err, bool terminal);

    // Play k of a level always gets the same seed, so a report can be made again.
    static uint32_t SeedFor(int level, int play) { return static_cast<uint32_t>(level * 1000 + play + 1); }
    static nlohmann::json Report(const Options& options, const std::vector<LevelPlay::Result>& results);
    // The 95 % interval of a share of `n` from `wins` (Wilson's score interval), as low and high.
    static std::pair<double, double> WilsonInterval(int wins, int n);
    static std::vector<std::string> PersonasOf(const Options& options);

private:
    static std::vector<LevelPlay::Result> PlayAll(const Options& options, std::ostream& progress,
                                                  bool terminal);
};
