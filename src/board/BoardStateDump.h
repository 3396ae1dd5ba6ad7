#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Application;
}

// The board as JSON: level, moves, goals and every piece, for scripts and bug reports.
class BoardStateDump {
public:
    // Describes the board of the active scene; a scene without a board gives {"board": null}.
    static std::string Describe(engine::Application& app);
    static bool Write(engine::Application& app, const std::filesystem::path& file);
};
