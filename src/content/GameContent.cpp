#include "content/GameContent.h"

#include "app/GameEventsManager.h"
#include "app/MainGameController.h"
#include "app/SceneLoader.h"
#include "app/StaticSceneLoader.h"
#include "app/TesselMain.h"
#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

GameContent::GameContent(engine::Application& app, const CommandLineOptions& options)
    : _app(app), _options(options) {
    StaticSceneLoader::UseApplication(&_app);
}

GameContent::~GameContent() {
    StaticSceneLoader::UseApplication(nullptr);
}

void GameContent::Register() {
    _app.scenes().Register({kLoadingScene, 0, [this](engine::Scene& s) { BuildLoadingScene(s); }});
    _app.scenes().Register({kGameScene, 1, [this](engine::Scene& s) { BuildGameScene(s); }});
}

void GameContent::BuildLoadingScene(engine::Scene& scene) {
    engine::Node& root = scene.CreateRoot("LoadingCanvas");
    auto& statusNode = root.CreateChild("Status");
    auto& status = statusNode.AddComponent<engine::Text>();
    status.text = "Loading...";
    auto& barNode = root.CreateChild("ProgressBar");
    auto& bar = barNode.AddComponent<engine::Image>();
    bar.fillAmount = 0;
    auto& loader = root.AddComponent<SceneLoader>();
    loader.status = &status;
    loader.progress = &bar;
}

void GameContent::BuildGameScene(engine::Scene& scene) {
    scene.CreateRoot("TesselMain").AddComponent<Tessel::TesselMain>();
    scene.CreateRoot("GameEventsManager").AddComponent<GameEventsManager>();
    scene.CreateRoot("MainGameController").AddComponent<MainGameController>();
}
