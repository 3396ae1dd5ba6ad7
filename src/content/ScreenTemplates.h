#pragma once

#include "ui/PopupTemplate.h"

#include <vector>

namespace engine {
class Application;
}

class GameAssets;

// The game's own screens on the popup queue: the title (home), level map, settings and pause. The
// title pours the catalogue's pieces, so its builder reads the assets once they are loaded.
class ScreenTemplates {
public:
    static constexpr const char* kHome = "HomeScreen";
    static constexpr const char* kMap = "LevelMapScreen";
    static constexpr const char* kSettings = "SettingsScreen";
    static constexpr const char* kPause = "PauseScreen";

    static void Register(engine::Application& app, const GameAssets& assets);
    static std::vector<tessel::PopupTemplate> All(const GameAssets& assets);
};
