#pragma once

#include "platform/AppConfig.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the player or a script asked for on the command line.
struct CommandLineOptions {
    engine::AppConfig app;
    std::filesystem::path dumpStateFile;
    std::optional<std::filesystem::path> checkLevelsFile;
    std::optional<std::filesystem::path> limitsFile;
    std::string scene;
    bool help = false;
    bool version = false;
};

class CommandLine {
public:
    // Returns the options, or nullopt with `error` naming the bad argument.
    static std::optional<CommandLineOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
    // $XDG_DATA_HOME/chainpop, else ~/.local/share/chainpop.
    static std::filesystem::path DefaultDataDir();
    // The assets folder installed beside the binary, else the source tree's.
    static std::filesystem::path DefaultAssetsDir();
};
