#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Application;
}

// The board as JSON: level, moves, goals and every piece, for scripts and bug reports.
class BoardStateDump {
public:
    // Describes the board of the active scene; a scene without a board gives {"board": null}.
    static std::string Describe(engine::Application& app);
    static nlohmann::json State(engine::Application& app);
    // Writes `text` and a line feed to the file; false (and logged) when it cannot be written.
    static bool Write(const std::string& text, const std::filesystem::path& file);
};
