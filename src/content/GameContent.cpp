#include "content/GameContent.h"

#include "app/GameEventsManager.h"
#include "app/MainGameController.h"
#include "app/SceneLoader.h"
#include "app/StaticSceneLoader.h"
#include "app/TesselMain.h"
#include "content/AppIcon.h"
#include "content/BoardTemplates.h"
#include "content/ClassWideState.h"
#include "content/EffectTemplates.h"
#include "content/FeedbackTemplates.h"
#include "content/GameArt.h"
#include "content/GameSceneBuilder.h"
#include "content/PieceTemplates.h"
#include "content/PopupTemplates.h"
#include "content/SceneryArt.h"
#include "content/ScreenTemplates.h"
#include "content/ShooterArt.h"
#include "content/ShooterSceneBuilder.h"
#include "content/ShooterTemplates.h"
#include "content/ShowcaseScene.h"
#include "content/UIBuilder.h"
#include "levels/LevelManagerHelper.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The options are kept by reference and read again whenever a scene is built, so the caller's
// object must outlive this one.
GameContent::GameContent(engine::Application& app, const CommandLineOptions& options)
    : _app(app), _options(options) {
    StaticSceneLoader::UseApplication(&_app);
}

GameContent::~GameContent() {
    // Clears the pointer set by the constructor, so the static loader is not left pointing at the
    // application once the content is gone.
    StaticSceneLoader::UseApplication(nullptr);
}

std::set<std::string> GameContent::TemplateNames() {
    // The begin and end of the range come from two calls, so Names() has to hand out the same
    // lasting container both times.
    std::set<std::string> names(PieceTemplates::Names().begin(), PieceTemplates::Names().end());
    names.insert(BoardTemplates::Names().begin(), BoardTemplates::Names().end());
    for (const std::string& name : ShooterTemplates::Names()) names.insert(name);
    return names;
}

bool GameContent::Register() {
    GameArt::DefineAll(_app.sprites());
    PieceTemplates::Register(_app, _assets);
    BoardTemplates::Register(_app, _assets);
    ShooterTemplates::Register(_app, _assets);
    FeedbackTemplates::Register(_app);
    PopupTemplates::Register(_app);
    ScreenTemplates::Register(_app, _assets);
    EffectTemplates::Register(_app);
    const bool catalogued = _assets.Load(_app.config().assetsDir, _app.templates().Names());
    // The board pictures need the catalogue; they paint while the sounds are read.
    if (catalogued) BoardTemplates::DefinePanels(_app, _assets);
    const bool loaded = catalogued && _assets.LoadSounds(_app.audio(), _app.config().assetsDir);
    for (const auto& warning : _assets.warnings()) engine::Log::Warning(warning);
    if (!loaded) return false;
    ShooterArt::DefineAll(_app.sprites(), _assets.shooterCatalogue().progression.shapeColors,
                          ShooterTemplates::PanelSize());
    SceneryArt::DefineAll(_app.sprites());
    // The desktop icon's picture, so a dock shows it for the window too.
    if (engine::Window* window = _app.window())
        window->SetIcon(AppIcon::Paint(kWindowIconSize, _assets.catalogue().progression.shapeColors));
    _app.scenes().Register({kLoadingScene, 0, [this](engine::Scene& s) { BuildLoadingScene(s); }});
    _app.scenes().Register(
        {kGameScene, 1, [this](engine::Scene& s) { GameSceneBuilder(_app, _assets).Build(s); }});
    _app.scenes().Register(
        {ShooterSceneBuilder::kName, ShooterSceneBuilder::kBuildIndex, [this](engine::Scene& s) {
             ShooterSceneBuilder(_app, _assets).Build(s);
             // Started straight in, past the loading scene and the home screen.
             if (LevelManagerHelper* helper = AddLevelManagerHelper(s)) helper->showHome = false;
         }});
    _app.scenes().Register({ShowcaseScene::kName, ShowcaseScene::kBuildIndex,
                            [this](engine::Scene& s) { ShowcaseScene(_app, _assets).Build(s); }});
    return true;
}

void GameContent::BuildLoadingScene(engine::Scene& scene) {
    ClassWideState::ResetForRun();
    const auto& sprites = _app.sprites();
    engine::Node& root = scene.CreateRoot("LoadingCanvas");
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& backdrop = root.AddComponent<engine::Image>();
    backdrop.sprite = sprites.Find(GameArt::kBackground);
    backdrop.color = UIBuilder::kTitleBackdrop;

    constexpr engine::Vec2 kMiddle{0.5f, 0.5f};
    UIBuilder::Label(root, "Title", kMiddle, {0, 260}, {1000, 220}, "chainpop", 170);
    auto& status = UIBuilder::Label(root, "Status", kMiddle, {0, -120}, {900, 80}, "Loading...", 48,
                                    UIBuilder::kTextColour, false);
    auto& track = UIBuilder::Picture(root, "ProgressTrack", kMiddle, {0, -220}, {760, 44},
                                     sprites.Find(GameArt::kSlot), {0, 0, 0, 0.35f});
    engine::Node& barNode = track.node().CreateChild("ProgressBar");
    barNode.AddComponent<engine::RectTransform>().Stretch(6, 6, 6, 6);
    auto& bar = barNode.AddComponent<engine::Image>();
    bar.sprite = sprites.Find(GameArt::kSlot);
    bar.color = UIBuilder::kAccent;
    bar.fillAmount = 0;

    // Here rather than in the game scene, which every restart loads again: the helper keeps itself
    // alive from the start of the run, and no reload brings a second one along.
    AddLevelManagerHelper(scene);

    auto& loader = root.AddComponent<SceneLoader>();
    loader.status = &status;
    loader.progress = &bar;
}

LevelManagerHelper* GameContent::AddLevelManagerHelper(engine::Scene& scene) {
    // The first scene of the run makes it; it keeps itself alive from there.
    if (LevelManagerHelper::Instance()) return nullptr;
    auto& helper = scene.CreateRoot("LevelManagerHelper").AddComponent<LevelManagerHelper>(_app.sceneGraph());
    // A script or a replay plays what it means to, with nobody there to teach.
    const bool scripted = _options.level > 0 || _options.autoplay || !_options.app.inputFile.empty();
    helper.showLessons = _options.tutorial || !scripted;
    helper.everyLesson = _options.tutorial;
    // A level named on the command line is played at once, past the home screen, and leaves the
    // stored progress alone (scripts and bug reports).
    if (_options.level > 0) {
        helper.chosenLevel = _options.level;
        helper.keepStoredProgress = true;
        helper.showHome = false;
    }
    return &helper;
}
