#pragma once

#include "ui/PopupTemplate.h"

#include <vector>

namespace engine {
class Application;
}

// The game's own screens on the popup queue: home, level map, settings and pause.
class ScreenTemplates {
public:
    static constexpr const char* kHome = "HomeScreen";
    static constexpr const char* kMap = "LevelMapScreen";
    static constexpr const char* kSettings = "SettingsScreen";
    static constexpr const char* kPause = "PauseScreen";

    static void Register(engine::Application& app);
    static std::vector<tessel::PopupTemplate> All();
};
