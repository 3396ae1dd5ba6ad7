#pragma once

#include "app/CommandLine.h"

namespace engine {
class Application;
class Scene;
} // namespace engine

// The game's authored content: it registers the scenes and templates and holds the data that
// lives for the whole run.
class GameContent {
public:
    GameContent(engine::Application& app, const CommandLineOptions& options);
    ~GameContent();

    void Register();

    static constexpr const char* kLoadingScene = "Loading";
    static constexpr const char* kGameScene = "Game";

private:
    void BuildLoadingScene(engine::Scene& scene);
    void BuildGameScene(engine::Scene& scene);

    engine::Application& _app;
    const CommandLineOptions& _options;
};
