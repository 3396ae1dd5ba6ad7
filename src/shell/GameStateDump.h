#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Application;
}

// The board's state with what is around it: the screen on show and every button a script could
// press, so a recorded timeline can find its way through every screen.
class GameStateDump {
public:
    static nlohmann::json State(engine::Application& app);
    static std::string Describe(engine::Application& app) { return State(app).dump(2); }
    static bool Write(engine::Application& app, const std::filesystem::path& file);
    // Every active button of the loaded scenes: name, caption, centre in screen pixels (origin
    // bottom-left, as a timeline takes them) and whether a tap there reaches it.
    static nlohmann::json Buttons(engine::Application& app);
};
