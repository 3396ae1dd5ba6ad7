#include "content/GameSceneBuilder.h"

#include "app/CanvasScalerExtension.h"
#include "app/FixCameraAspectRatio.h"
#include "app/GameEventsManager.h"
#include "app/MainGameController.h"
#include "app/TesselMain.h"
#include "audio/BrioSoundManager.h"
#include "audio/SoundManager.h"
#include "board/BubbleShooterLogic.h"
#include "board/ColourCounter.h"
#include "content/GameAssets.h"
#include "content/TapToDismiss.h"
#include "feedback/FeedbackManager.h"
#include "levels/LevelManagerHelper.h"
#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIButton.h"

#include <string>

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kPanelColour{0.09f, 0.10f, 0.20f, 0.78f};
constexpr Color kDim{0.02f, 0.02f, 0.06f, 0.62f};
constexpr Color kCardColour{0.16f, 0.17f, 0.33f, 0.97f};
constexpr Color kTextColour{1, 1, 1, 1};
constexpr Color kAccent{1.0f, 0.84f, 0.30f, 1};

engine::RectTransform& Rect(engine::Node& node, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.Place(anchor, position, size);
    return rect;
}

engine::Image& AddImage(engine::Node& node, const engine::Sprite* sprite, Color colour) {
    auto& image = node.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = colour;
    return image;
}

engine::Text& AddText(engine::Node& node, std::string text, float size, Color colour, bool bold = true) {
    auto& label = node.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = colour;
    label.bold = bold;
    return label;
}

engine::Node& Label(engine::Node& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                    std::string text, float fontSize, Color colour) {
    engine::Node& node = parent.CreateChild(name);
    Rect(node, anchor, position, size);
    AddText(node, std::move(text), fontSize, colour);
    return node;
}

tessel::UIButton& Button(engine::Node& parent, const char* name, Vec2 position, const char* caption) {
    const auto& sprites = parent.app().sprites();
    engine::Node& node = parent.CreateChild(name);
    Rect(node, {0.5f, 0.5f}, position, {460, 150});
    AddImage(node, sprites.Find("ui_button"), Color::White());
    auto& button = node.AddComponent<tessel::UIButton>();
    button.imageUP = sprites.Find("ui_button");
    button.imageDown = sprites.Find("ui_button_down");
    engine::Node& text = node.CreateChild("Caption");
    text.AddComponent<engine::RectTransform>().Stretch();
    AddText(text, caption, 64, {0.15f, 0.10f, 0.05f, 1});
    return button;
}

} // namespace

void GameSceneBuilder::Build(engine::Scene& scene) {
    BuildServices(scene);
    auto& board = scene.CreateRoot("Board").AddComponent<BubbleShooterLogic>();
    LevelCatalogue& catalogue = _assets.catalogue();
    board.progression = &catalogue.progression;
    board.creativeProgression = &catalogue.progression;
    board.levelGenerator = &catalogue.limits;
    board.GridWidth = catalogue.boards.GridWidth;
    board.GridHeight = catalogue.boards.GridHeight;
    const auto& templates = _app.templates();
    board.confettiParticlesTemplate = templates.Find("PopConfetti");
    board.finalBoomParticlesTemplate = templates.Find("FinalBoom");
    board.confettiShowerTemplate = templates.Find("ConfettiShower");
    board._trailTemplate = templates.Find("Trail");
    BuildWorld(scene, board);
    BuildHud(scene, board);
    BuildBlastMeter(scene, board);
}

void GameSceneBuilder::BuildServices(engine::Scene& scene) {
    scene.CreateRoot("TesselMain").AddComponent<Tessel::TesselMain>();
    scene.CreateRoot("GameEventsManager").AddComponent<GameEventsManager>();
    scene.CreateRoot("MainGameController").AddComponent<MainGameController>();
    scene.CreateRoot("LevelManagerHelper").AddComponent<LevelManagerHelper>();
    auto& sound = scene.CreateRoot("SoundManager").AddComponent<tessel::SoundManager>();
    sound._soundList = _assets.sounds();
    auto& brio = scene.CreateRoot("BrioSoundManager").AddComponent<tessel::BrioSoundManager>();
    brio.outlineMaskMaterialSource = engine::Material("OutlineMask");
    brio.outlineFillMaterialSource = engine::Material("OutlineFill");
    scene.CreateRoot("EventSystem").AddComponent<engine::EventSystem>();
}

void GameSceneBuilder::BuildWorld(engine::Scene& scene, BubbleShooterLogic& board) {
    engine::Node& cameraNode = scene.CreateRoot("Main Camera");
    cameraNode.SetPosition({kCameraX, kCameraY, -100});
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = {0.07f, 0.08f, 0.16f, 1};
    auto& fit = cameraNode.AddComponent<FixCameraAspectRatio>();
    fit.width = 9;
    fit.height = 16;

    engine::Node& background = scene.CreateRoot("Background");
    background.SetPosition({kCameraX, kCameraY, 500});
    auto& backdrop = background.AddComponent<engine::SpriteRenderer>();
    backdrop.sprite = _app.sprites().Find("background");
    backdrop.size = {kCameraSize * 4, kCameraSize * 2.4f};
    backdrop.sortingOrder = -100;
    board.BgRenderer = &backdrop;

    engine::Node& line = scene.CreateRoot("SelectionLine");
    auto& renderer = line.AddComponent<engine::LineRenderer>();
    renderer.width = 12;
    // Dark, so it reads over the whitened pieces of the chain.
    renderer.color = {0.12f, 0.1f, 0.28f, 0.9f};
    renderer.sortingOrder = 20;
    board.selectionLine = &renderer;

    engine::Node& sphere = scene.CreateRoot("ExplosionSphere");
    auto& ring = sphere.AddComponent<engine::SpriteRenderer>();
    ring.sprite = _app.sprites().Find("blast_ring");
    ring.size = {1.3f, 1.3f};
    ring.material().SetColor({1.0f, 0.85f, 0.35f, 0.6f});
    sphere.SetActive(false);
    board._explosionSphere = &sphere;
}

void GameSceneBuilder::BuildHud(engine::Scene& scene, BubbleShooterLogic& board) {
    engine::Node& canvas = scene.CreateRoot("HUD");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<CanvasScalerExtension>();
    const auto& sprites = _app.sprites();

    engine::Node& band = canvas.CreateChild("TopBand");
    Rect(band, {0.5f, 1}, {0, 0}, {1080, 330});
    AddImage(band, sprites.Find("ui_panel"), kPanelColour).raycastTarget = false;
    board.level = Label(band, "Level", {0, 1}, {40, -18}, {420, 80}, "LEVEL 1", 52, kTextColour)
                      .GetComponent<engine::Text>();
    board.level->alignment = engine::TextAlignment::Left;
    Label(band, "MovesCaption", {1, 1}, {-40, -14}, {300, 50}, "MOVES", 34, {0.75f, 0.78f, 1, 1})
        .GetComponent<engine::Text>()
        ->alignment = engine::TextAlignment::Right;
    board.moves =
        Label(band, "Moves", {1, 1}, {-40, -58}, {300, 90}, "0", 80, kAccent).GetComponent<engine::Text>();
    board.moves->alignment = engine::TextAlignment::Right;
    BuildGoalCounters(band, board);

    Label(canvas, "Hint", {0.5f, 0}, {0, 60}, {1000, 60}, "Drag across touching pieces of one colour", 38,
          {1, 1, 1, 0.55f})
        .GetComponent<engine::Text>()
        ->bold = false;
    BuildFeedback(scene, canvas);
    BuildDialogs(canvas, board);
}

void GameSceneBuilder::BuildGoalCounters(engine::Node& band, BubbleShooterLogic& board) {
    engine::Node& row = band.CreateChild("Goals");
    Rect(row, {0.5f, 0}, {0, 16}, {1000, 200});
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 24;
    const int counters = _assets.catalogue().boards.goalCounters;
    for (int i = 0; i < counters; ++i) board.Counters.push_back(&BuildCounter(row, i));
}

ColourCounter& GameSceneBuilder::BuildCounter(engine::Node& row, int index) {
    const auto& sprites = _app.sprites();
    engine::Node& node = row.CreateChild("Counter" + std::to_string(index));
    Rect(node, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto& counter = node.AddComponent<ColourCounter>();

    engine::Node& slot = node.CreateChild("Slot");
    Rect(slot, {0.5f, 0.5f}, {0, 0}, {190, 190});
    AddImage(slot, sprites.Find("ui_slot"), {1, 1, 1, 0.14f}).raycastTarget = false;

    engine::Node& shape = node.CreateChild("Shape");
    Rect(shape, {0.5f, 0.5f}, {0, 22}, {118, 118});
    counter.shapeImage = &AddImage(shape, nullptr, Color::White());
    counter.shapeImage->raycastTarget = false;

    engine::Node& count = node.CreateChild("Count");
    Rect(count, {0.5f, 0}, {0, 0}, {190, 64});
    counter.counter = &AddText(count, "0", 54, kTextColour);

    engine::Node& check = node.CreateChild("Check");
    Rect(check, {1, 0}, {-6, 6}, {78, 78});
    // The check picture takes its hue from the colour, like the pieces.
    AddImage(check, sprites.Find("check"), {0.3f, 0.85f, 0.45f, 1}).raycastTarget = false;
    check.SetActive(false);
    counter.check = &check;

    auto& animator = node.AddComponent<engine::Animator>();
    animator.AddState("Pulse",
                      engine::AnimationClip(0.8f)
                          .Scale("Shape", {1, 1, 1}, {1.14f, 1.14f, 1}, engine::Ease::InOutSine, 0, 0.5f)
                          .Scale("Shape", {1.14f, 1.14f, 1}, {1, 1, 1}, engine::Ease::InOutSine, 0.5f, 1));
    animator.SetEnabled(false);
    counter.anim = &animator;
    return counter;
}

void GameSceneBuilder::BuildBlastMeter(engine::Scene& scene, BubbleShooterLogic& board) {
    // A canvas of its own without a scaler: its units are the screen's pixels, which the bars' full
    // lengths are measured in.
    engine::Node& canvas = scene.CreateRoot("BlastMeter");
    canvas.AddComponent<engine::Canvas>().sortingOrder = 5;
    const auto* glow = _app.sprites().Find("bar_glow");
    auto bar = [&](const char* name, Vec2 anchor, Vec2 size) {
        engine::Node& node = canvas.CreateChild(name);
        auto& rect = Rect(node, anchor, {0, 0}, size);
        AddImage(node, glow, Color::White()).raycastTarget = false;
        return &rect;
    };
    constexpr float kThickness = 14;
    board.barLTransform = bar("BarL", {0, 0}, {kThickness, 0});
    board.barRTransform = bar("BarR", {1, 0}, {kThickness, 0});
    board.barTLTransform = bar("BarTL", {0, 1}, {0, kThickness});
    board.barTRTransform = bar("BarTR", {1, 1}, {0, kThickness});
    board.barBLTransform = bar("BarBL", {0, 0}, {0, kThickness});
    board.barBRTransform = bar("BarBR", {1, 0}, {0, kThickness});
}

engine::Node& GameSceneBuilder::BuildDialog(engine::Node& canvas, const char* name, const char* title,
                                            engine::Text** titleText) {
    const auto& sprites = _app.sprites();
    engine::Node& dialog = canvas.CreateChild(name);
    dialog.AddComponent<engine::RectTransform>().Stretch();
    AddImage(dialog, nullptr, kDim);
    engine::Node& card = dialog.CreateChild("Card");
    Rect(card, {0.5f, 0.5f}, {0, 40}, {880, 720});
    AddImage(card, sprites.Find("ui_panel"), kCardColour);
    engine::Text* text = Label(card, "Title", {0.5f, 1}, {0, -70}, {820, 130}, title, 84, kAccent)
                             .GetComponent<engine::Text>();
    if (titleText) *titleText = text;
    dialog.SetActive(false);
    return dialog;
}

void GameSceneBuilder::BuildDialogs(engine::Node& canvas, BubbleShooterLogic& board) {
    engine::Node& tap = BuildDialog(canvas, "TapToPlayDialog", "READY?", nullptr);
    tap.AddComponent<TapToDismiss>();
    engine::Node& tapCard = *tap.FindChild("Card");
    Label(tapCard, "Body", {0.5f, 0.5f}, {0, 20}, {800, 200},
          "Drag across touching pieces of one colour.\nFive or more make a blast!", 44, kTextColour)
        .GetComponent<engine::Text>()
        ->bold = false;
    Label(tapCard, "Tap", {0.5f, 0}, {0, 80}, {800, 100}, "TAP TO PLAY", 64, {0.55f, 1, 0.75f, 1});
    board.TapToPlayDialog = &tap;

    engine::Node& won = BuildDialog(canvas, "YouWonDialog", "LEVEL COMPLETE!", nullptr);
    engine::Node& wonCard = *won.FindChild("Card");
    Label(wonCard, "Body", {0.5f, 0.5f}, {0, 40}, {800, 160}, "Every goal collected.", 48, kTextColour);
    engine::Ref<BubbleShooterLogic> boardRef(board);
    Button(wonCard, "Next", {0, -200}, "NEXT").onClick.AddListener([boardRef] {
        if (boardRef) boardRef->LoadNextLevel();
    });
    board.YouWonDialog = &won;

    engine::Node& lost = BuildDialog(canvas, "GameOverDialog", "OUT OF MOVES", &board._failTitle);
    engine::Node& lostCard = *lost.FindChild("Card");
    Label(lostCard, "Body", {0.5f, 0.5f}, {0, 40}, {800, 160}, "So close! Try this level again.", 48,
          kTextColour);
    Button(lostCard, "Retry", {0, -200}, "RETRY").onClick.AddListener([boardRef] {
        if (boardRef) boardRef->ReloadScene();
    });
    board.GameOverDialog = &lost;
}

void GameSceneBuilder::BuildFeedback(engine::Scene& scene, engine::Node& canvas) {
    engine::Node& layer = canvas.CreateChild("FeedbackLayer");
    Rect(layer, {0.5f, 0.5f}, {0, 260}, {1000, 220});
    auto& feedback = scene.CreateRoot("FeedbackManager").AddComponent<FeedbackManager>();
    feedback.TextFeedbackTemplate = _app.templates().Find("TextFeedback");
    feedback.TextFeedbackCanvas = &layer;
    feedback.textFeedbacks = _assets.words();
}
