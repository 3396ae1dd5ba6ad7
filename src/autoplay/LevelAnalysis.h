#pragma once

#include "autoplay/LevelPlay.h"

#include <filesystem>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// Plays a range of levels many times with the built-in player, each play in a process of its
// own so that plays never share state, as many at once as there are jobs; then reports per level
// how often it was won, with how many moves, how long the chains were and how each play ended.
class LevelAnalysis {
public:
    struct Options {
        int first = 1;
        int last = 1;
        int plays = 20;
        double skill = 0;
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

private:
    static std::vector<LevelPlay::Result> PlayAll(const Options& options, std::ostream& progress,
                                                  bool terminal);
};
