#pragma once

#include "app/CommandLine.h"
#include "content/GameAssets.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class LevelManagerHelper;

namespace engine {
class Application;
class Scene;
} // namespace engine

// The game's authored content: it registers the templates and scenes and holds the data that
// lives for the whole run.
class GameContent {
public:
    GameContent(engine::Application& app, const CommandLineOptions& options);
    ~GameContent();

    // Registers templates, loads the authored data and registers the scenes. False when the data is
    // broken; `faults()` then names each file, record and field.
    bool Register();
    const std::vector<std::string>& faults() const { return _assets.faults(); }
    const std::vector<std::string>& warnings() const { return _assets.warnings(); }

    // Every template the catalogue may name: the pieces and the boards.
    static std::set<std::string> TemplateNames();

    static constexpr const char* kLoadingScene = "Loading";
    static constexpr const char* kGameScene = "Game";
    // Window managers scale it to what they show; 64 pixels stays sharp at the usual sizes.
    static constexpr int kWindowIconSize = 64;

private:
    void BuildLoadingScene(engine::Scene& scene);
    // The helper that carries the chosen level across scene loads, with the command line's level;
    // none when the run has one already.
    LevelManagerHelper* AddLevelManagerHelper(engine::Scene& scene);

    engine::Application& _app;
    const CommandLineOptions& _options;
    GameAssets _assets;
};
