#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// How the application runs: what the command line chose.
struct AppConfig {
    bool headless = false;
    // Stop after this many frames; negative runs until quit.
    int64_t frames = -1;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    // The pictures painted at build time (see CookedArt); empty paints them at start-up.
    std::filesystem::path cookedArtDir;
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    std::filesystem::path inputFile;
    std::filesystem::path recordFile;
    std::filesystem::path screenshotFile;
    // What the game calls its window and its files in the data folder: the engine names none of its own.
    std::string title;
    // What docks match the window to its desktop entry by: the X11 window class and the Wayland
    // application id (the desktop entry's name without .desktop). Empty leaves SDL's own.
    std::string windowClass;
    std::string desktopId;
    std::string logFile = "log.txt";
    std::string settingsFile = "settings.json";
    std::string analyticsFile = "analytics.jsonl";
    // Locks the data folder for the run, so a second run on it stops at once. Off for tests that open
    // one folder twice, as two runs one after the other would.
    bool lockDataDir = false;
    // Font files; empty takes DejaVu Sans from fonts-dejavu-core.
    std::filesystem::path regularFont;
    std::filesystem::path boldFont;
    // The shared generator's start-up seed, also written into a recording; unset leaves the
    // generator as it is (tests seed it themselves).
    std::optional<uint64_t> seed;
    // Headless runs still build each frame's drawing (tests inspect it); a script or a benchmark of
    // the game's logic turns it off.
    bool drawWhenHeadless = true;
    // Tests run without writing files to the data folder and without printing to stderr.
    bool quiet = false;
    // Every log line to stderr too, not only warnings and errors (the log file always gets them all).
    bool verbose = false;
};

} // namespace engine
