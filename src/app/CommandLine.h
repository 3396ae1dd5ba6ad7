#pragma once

#include "platform/AppConfig.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the player or a script asked for on the command line.
struct CommandLineOptions {
    engine::AppConfig app;
    std::filesystem::path dumpStateFile;
    std::optional<std::filesystem::path> checkLevelsFile;
    std::optional<std::filesystem::path> limitsFile;
    std::string scene;
    // Plays this level straight away, past the home screen, leaving the stored progress alone.
    int level = 0;
    // The built-in player plays in the window (or headless) instead of the pointer.
    bool autoplay = false;
    std::optional<double> skill;
    // The built-in player plays by keys (the board's cursor) instead of the pointer.
    bool autoplayByKeys = false;
    // The lessons show (each again) even on a scripted run, which otherwise has none.
    bool tutorial = false;
    // Levels to play many times with the built-in player and report on, first and last.
    std::optional<std::pair<int, int>> analyseLevels;
    // Who plays the levels analysed, by name; empty for the population.
    std::vector<std::string> personas;
    int plays = 20;
    // 0: one job per core.
    int jobs = 0;
    std::filesystem::path reportFile;
    std::filesystem::path plotFile;
    bool help = false;
    bool version = false;
};

// One option of the command line. A flag with a `value` name takes the next argument, or what follows
// its '=' (--seed=7); `apply` stores it, or says in `error` what is wrong with it.
struct CommandLineFlag {
    using Apply = void (*)(CommandLineOptions& options, const std::string& value, std::string& error);

    const char* name;
    const char* value;
    const char* help;
    Apply apply;
    const char* alias = nullptr;
};

class CommandLine {
public:
    // Every option, in the order --help lists them; a new option is one more row.
    static const std::vector<CommandLineFlag>& Flags();
    // Returns the options, or nullopt with `error` naming the bad argument.
    static std::optional<CommandLineOptions> Parse(const std::vector<std::string>& args, std::string& error);
    // The usage line and one line per option with its help.
    static std::string Usage();
    // $XDG_DATA_HOME/chainpop, else ~/.local/share/chainpop.
    static std::filesystem::path DefaultDataDir();
    // assets/ beside the binary (a build tree), else the data folder where the binary's install put it.
    static std::filesystem::path DefaultAssetsDir();
    // The pictures cooked at build time: beside the binary in a build tree, else in the data's
    // "cooked" folder; empty when neither holds them (the game paints them at start-up).
    static std::filesystem::path DefaultCookedArtDir(const std::filesystem::path& assetsDir);

private:
    static const CommandLineFlag* FlagNamed(const std::string& argument);
};
