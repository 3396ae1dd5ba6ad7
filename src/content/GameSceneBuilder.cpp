/*
 * Assembles the scene a level is played in and ties its parts together through the board. The
 * board component is made early, and the later steps hang their labels, bars, dialogs and pictures
 * on its fields. The order of the steps matters, because a step reads what earlier ones left
 * behind: the view needs the camera, the HUD, the dialogs and the meter's bars, and the shell gets
 * its cursor's hint from the HUD. Parts without a field of their own are found by node name. What
 * the player presses acts later, through the shell or the board.
 */
#include "content/GameSceneBuilder.h"

#include "app/FixCameraAspectRatio.h"
#include "app/GameEventsManager.h"
#include "app/MainGameController.h"
#include "app/TesselMain.h"
#include "audio/BrioSoundManager.h"
#include "audio/SoundManager.h"
#include "board/BoardCursor.h"
#include "board/BubbleShooterLogic.h"
#include "board/ChainHint.h"
#include "board/ColourCounter.h"
#include "board/LevelGoalsPanel.h"
#include "board/LevelWonPanel.h"
#include "board/MovesWarning.h"
#include "board/ScoreBar.h"
#include "board/WinBonus.h"
#include "content/BlastAreaIndicator.h"
#include "content/EffectTemplates.h"
#include "content/FeedbackTemplates.h"
#include "content/GameArt.h"
#include "content/GameAssets.h"
#include "content/GameView.h"
#include "content/LessonViews.h"
#include "content/Sceneries.h"
#include "content/ScreenTemplates.h"
#include "content/TapToDismiss.h"
#include "content/UIBuilder.h"
#include "feedback/CameraShake.h"
#include "feedback/FeedbackManager.h"
#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GameShell.h"
#include "shell/LevelFade.h"
#include "shell/SceneryBackdrop.h"
#include "ui/Popups.h"
#include "ui/ScreenTexts.h"
#include "ui/UIButton.h"

#include <string>

namespace {

using engine::Color;

// Opaque: the confetti and bursts that fly up under the HUD would show through it as dark specks, and
// the aim-and-shoot board, which reaches on above the view, as rows half seen.
constexpr Color kPanelColour{0.09f, 0.10f, 0.20f, 1};
constexpr Color kCaptionColour{0.75f, 0.78f, 1, 1};
constexpr engine::Vec2 kMiddle{0.5f, 0.5f};
// A dialog's two buttons sit at x offsets of -190 and 190. That puts them 380 apart, and less the
// width of 340 it leaves a gap of 40, so a wider button needs wider offsets too.
constexpr engine::Vec2 kDialogButton{340, 130};
// The HUD's band: the level, pause and moves on top, the score under them, the goal counters below.
constexpr float kBandHeight = 390;
// The camera's background: between two levels the screen goes to the colour behind the board.
constexpr Color kFadeColour{0.07f, 0.08f, 0.16f, 1};
// Behind a level the scenery is a little darker than on the map, so the pieces stand out from it.
constexpr Color kLevelBackdropTint{0.82f, 0.82f, 0.86f, 1};
// Where the keys are: the frame round the focused button, and the cursor on the board.
constexpr Color kFocusColour{1.0f, 0.84f, 0.30f, 1};
// The focus colour at little more than half strength, for the frame; the ring and the board's
// cursor take it in full.
constexpr Color kFocusFrameColour{1.0f, 0.84f, 0.30f, 0.55f};

// The dialogs' buttons leave the level under the shell's fade.
void ChangeLevel(std::function<void()> load) {
    // Without a shell there is no fade to run under, so the load happens at once and the button
    // still does its work.
    if (auto* shell = GameShell::Instance())
        shell->ChangeLevel(std::move(load));
    else
        load();
}

// Titles and numbers get a dark rim, so they stand off the panels in the display face.
void Outline(engine::Text& text) {
    text.outlineColor = {0.06f, 0.04f, 0.14f, 0.8f};
    text.outlineWidth = 4;
}

} // namespace

// The assets must have been loaded before a builder is made: catalogue() dereferences an optional.
// GameContent keeps to this by registering its scenes only after the load has succeeded.
GameSceneBuilder::GameSceneBuilder(engine::Application& app, GameAssets& assets)
    : _app(app), _assets(assets), _catalogue(assets.catalogue()) {}

// Plays the levels of the given catalogue instead of the assets' main one. A scene built this way
// is not reached through the loading scene, so BuildServices sets up the clock itself. The
// catalogue is held by reference and must outlive the scene.
GameSceneBuilder::GameSceneBuilder(engine::Application& app, GameAssets& assets, LevelCatalogue& catalogue)
    : _app(app), _assets(assets), _catalogue(catalogue), _startsThroughLoading(false) {}

void GameSceneBuilder::Build(engine::Scene& scene) {
    BuildServices(scene);
    auto& board = scene.CreateRoot("Board").AddComponent<BubbleShooterLogic>();
    LevelCatalogue& catalogue = _catalogue;
    // The board gets pointers into the catalogue, not copies, so the catalogue has to stay in
    // place for as long as the scene lives. Both progression fields point at the same object, and
    // a change made through one is seen through the other.
    board.progression = &catalogue.progression;
    board.creativeProgression = &catalogue.progression;
    board.levelGenerator = &catalogue.limits;
    board.GridWidth = catalogue.boards.GridWidth;
    board.GridHeight = catalogue.boards.GridHeight;
    const auto& templates = _app.templates();
    // Set before the HUD is built, because BuildDialogs hands the confetti and final boom
    // templates on from the board to the win bonus. Moved below BuildHud, these lines would leave
    // the bonus with whatever the fields held before.
    board.confettiParticlesTemplate = templates.Find(EffectTemplates::kPopConfetti);
    board.finalBoomParticlesTemplate = templates.Find(EffectTemplates::kFinalBoom);
    board.confettiShowerTemplate = templates.Find(EffectTemplates::kConfettiShower);
    board._trailTemplate = templates.Find(FeedbackTemplates::kTrail);
    BuildWorld(scene, board);
    engine::Node& hud = BuildHud(scene, board);
    engine::Node& meter = BuildBlastMeter(scene, board);
    BuildView(board, hud, meter);
    GameShell& shell = BuildScreens(scene, board);
    // The hint is found by the name BuildHud gives it. If it is not there the scene is still
    // built: the cursor's hint stays unset and the lessons get a null rectangle.
    engine::Node* hint = hud.FindChild("Hint");
    if (hint) shell.cursor->hint = hint->GetComponent<engine::Text>();
    LessonViews::Build(_app, scene, board, hint ? hint->GetComponent<engine::RectTransform>() : nullptr,
                       shell.cursor.get());
    shell.levelViews = {engine::Ref<engine::Node>(hud), engine::Ref<engine::Node>(meter)};
}

// Builds what lies over the level. The sorting orders stack it: the blast meter has 5, the screens
// 10, the focus marks 20 and the fade 30. A new canvas has to pick its number with these in mind.
// BuildWorld must have run, as the cursor and the chain hint need a board to point at.
GameShell& GameSceneBuilder::BuildScreens(engine::Scene& scene, BubbleShooterLogic& board) {
    engine::Node& canvas = UIBuilder::Canvas(scene, "Screens", 10);
    auto& popups = UIBuilder::PopupQueue(canvas);
    for (auto& screen : ScreenTemplates::All(_assets)) popups.templates.push_back(std::move(screen));

    // In screen pixels, like the blast meter: it is placed over a button's rectangle on the screen.
    engine::Node& focusCanvas = scene.CreateRoot("Focus");
    focusCanvas.AddComponent<engine::Canvas>().sortingOrder = 20;
    auto& frame = UIBuilder::Picture(focusCanvas, "FocusFrame", {0, 0}, {0, 0}, {10, 10},
                                     _app.sprites().Find(GameArt::kSlot), kFocusFrameColour);
    // The frame is laid over the button it marks, on a higher canvas, so it must not catch the
    // press meant for that button. The same goes for the ring below.
    frame.raycastTarget = false;
    frame.node().SetActive(false);
    auto& ring = UIBuilder::Picture(focusCanvas, "FocusRing", {0, 0}, {0, 0}, {10, 10},
                                    _app.sprites().Find(GameArt::kFocusRing), kFocusColour);
    ring.raycastTarget = false;
    ring.node().SetActive(false);

    // Over everything, the popups included: it covers the whole scene while one level becomes the next.
    engine::Node& fadeCanvas = UIBuilder::Canvas(scene, "Fade", 30);
    auto& fade = fadeCanvas.AddComponent<LevelFade>(_app.clock());
    fade.cover = &UIBuilder::Dim(fadeCanvas.CreateChild("Cover"));
    fade.cover->color = kFadeColour;

    auto& shell = scene.CreateRoot("GameShell").AddComponent<GameShell>();
    shell.board = &board;
    shell.focusFrame = frame.node().GetComponent<engine::RectTransform>();
    shell.focusRing = ring.node().GetComponent<engine::RectTransform>();
    shell.fade = &fade;
    shell.cursor = &BuildCursor(scene, board);
    scene.CreateRoot("ChainHint").AddComponent<ChainHint>().board = &board;
    return shell;
}

BoardCursor& GameSceneBuilder::BuildCursor(engine::Scene& scene, BubbleShooterLogic& board) {
    engine::Node& node = scene.CreateRoot("BoardCursor");
    auto& cursor = node.AddComponent<BoardCursor>(_app.input());
    cursor.board = &board;
    // The picture is on a child so that it can be hidden while the node with the BoardCursor stays
    // active.
    engine::Node& marker = node.CreateChild("Marker");
    auto& ring = marker.AddComponent<engine::SpriteRenderer>();
    ring.sprite = _app.sprites().Find(GameArt::kCursor);
    // One unit across, so the marker's scale is the ring's width in world units: a scale of 50
    // makes it as wide as a piece picture (GameArt::kPieceWorldSize).
    ring.size = {1, 1};
    // Over the pieces, the blast preview and the selection line.
    ring.sortingOrder = 25;
    // The gold of the focus frame round a button: where the keys are.
    ring.material().SetColor(kFocusColour);
    marker.SetActive(false);
    cursor.marker = &marker;
    return cursor;
}

void GameSceneBuilder::BuildServices(engine::Scene& scene) {
    scene.CreateRoot("TesselMain").AddComponent<Tessel::TesselMain>(_app.sceneGraph());
    scene.CreateRoot("GameEventsManager").AddComponent<GameEventsManager>(_app.analytics());
    // The controller is added only when the run comes through the loading scene. Otherwise the
    // frame rate and the sleep timeout are set here directly, or the clock would keep the values
    // it had.
    if (_startsThroughLoading) {
        scene.CreateRoot("MainGameController").AddComponent<MainGameController>(_app.clock());
    } else {
        _app.clock().SetTargetFrameRate(60);
        _app.clock().SetSleepTimeout(-1);
    }
    auto& sound = scene.CreateRoot("SoundManager").AddComponent<tessel::SoundManager>();
    // The clips were read when the game registered its content, so a scene that is built again
    // reuses them and decodes nothing.
    sound._soundList = _assets.sounds();
    auto& brio = scene.CreateRoot("BrioSoundManager").AddComponent<tessel::BrioSoundManager>();
    brio.outlineMaskMaterialSource = engine::Material("OutlineMask");
    brio.outlineFillMaterialSource = engine::Material("OutlineFill");
    UIBuilder::PointerEvents(scene);
}

// Sets up what is seen through the camera. The sorting orders fix what covers what: the backdrop
// at -100, the blast preview at 15, the selection line at 20 and the keyboard's marker, made in
// BuildCursor, at 25.
void GameSceneBuilder::BuildWorld(engine::Scene& scene, BubbleShooterLogic& board) {
    engine::Node& cameraNode = scene.CreateRoot("Main Camera");
    cameraNode.SetPosition({kCameraX, kCameraY, -100});
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    camera.orthographicSize = kCameraSize;
    // Kept for BuildView, which adds the GameView to this camera's node and would dereference an
    // unset pointer if it ran first.
    _camera = &camera;
    camera.backgroundColor = kFadeColour;
    auto& fit = cameraNode.AddComponent<FixCameraAspectRatio>();
    fit.width = 9;
    fit.height = 16;
    cameraNode.AddComponent<CameraShake>();

    engine::Node& background = scene.CreateRoot("Background");
    background.SetPosition({kCameraX, kCameraY, 500});
    auto& backdrop = background.AddComponent<engine::SpriteRenderer>();
    backdrop.sprite = _app.sprites().Find(GameArt::kBackground);
    // Tied to the camera's size so that the backdrop grows with the view: a kCameraSize of 100
    // would give 400 by 300 units.
    backdrop.size = {kCameraSize * 4, kCameraSize * 3};
    backdrop.sortingOrder = -100;
    backdrop.material().SetColor(UIBuilder::kTitleBackdrop);
    // The title's backdrop until a level is set up; then the scenery the map shows the level in.
    auto& scenery = background.AddComponent<SceneryBackdrop>();
    scenery.board = &board;
    // One look for each scenery, in the order of Sceneries::All(), so an index into that list also
    // fits this one.
    for (const Sceneries::Look& look : Sceneries::All())
        scenery.looks.push_back({_app.sprites().Find(look.picture), kLevelBackdropTint});

    engine::Node& line = scene.CreateRoot("SelectionLine");
    auto& renderer = line.AddComponent<engine::LineRenderer>();
    // Light and bright over the dark board; its rim keeps it readable over the whitened chain.
    renderer.width = 8;
    renderer.edgeWidth = 3;
    renderer.sortingOrder = 20;
    board.selectionLine = &renderer;

    engine::Node& sphere = scene.CreateRoot("ExplosionSphere");
    auto& indicator = sphere.AddComponent<BlastAreaIndicator>();
    indicator.circle = &sphere.CreateChild("Circle");
    // The rim is painted at 118/128 of the picture's half-width, about 0.92. On a disc one unit
    // across it therefore lies about 0.46 from the middle and not 0.5, and the indicator needs the
    // share to tell the rim from the picture's edge.
    indicator.rimFraction = GameArt::kBlastPreviewRim;
    auto& disc = indicator.circle->AddComponent<engine::SpriteRenderer>();
    disc.sprite = _app.sprites().Find(GameArt::kBlastPreview);
    disc.size = {1, 1};
    // Over the pieces and under the selection line, in the colour of the pieces it would take.
    disc.sortingOrder = 15;
    disc.material().SetColor(board.blastAreaHighlightColor);
    // Its first showing comes before it has started: sized for a blast already, it needs no late update.
    const float s = BubbleShooterLogic::BLAST.indicatorScale;
    sphere.SetLocalScale({s, 100, s});
    // Called once the circle, the rim's share and the scale are in place, and before the sphere is
    // hidden.
    indicator.Fit();
    sphere.SetActive(false);
    board._explosionSphere = &sphere;
}

// The names TopBand, Hint and FeedbackLayer are part of an agreement: BuildView looks all three up
// under this canvas, and Build looks up Hint. A name changed here alone still compiles, but the
// lookup then gives null.
engine::Node& GameSceneBuilder::BuildHud(engine::Scene& scene, BubbleShooterLogic& board) {
    engine::Node& canvas = UIBuilder::Canvas(scene, "HUD");
    auto& panel = UIBuilder::Picture(canvas, "TopBand", {0.5f, 1}, {0, 0}, {1080, kBandHeight},
                                     _app.sprites().Find(GameArt::kPanel), kPanelColour);
    panel.raycastTarget = false;
    engine::Node& band = panel.node();
    // Across the whole width, whatever it is: a fixed 1080 units would run off a screen narrower
    // than the reference shape.
    auto& bandRect = *band.GetComponent<engine::RectTransform>();
    bandRect.anchorMin = {0, 1};
    bandRect.anchorMax = {1, 1};
    // The x anchors are 0 and 1, so the width given here is added to the canvas's own, and 0 means
    // exactly as wide. The y anchors are both 1, so the second number is the height itself, 390.
    bandRect.sizeDelta = {0, kBandHeight};
    using engine::TextAlignment;
    UIBuilder::Button(band, "Pause", {0, 1}, {30, -20}, {110, 100}, ScreenTexts::kPauseButton)
        .onClick.AddListener([] {
            // Looked up at the press and not now, because the shell is made only in BuildScreens,
            // after the HUD.
            if (auto* shell = GameShell::Instance()) shell->Pause();
        });
    board.level = &UIBuilder::Label(band, "Level", {0, 1}, {160, -26}, {420, 80}, ScreenTexts::Level(1), 52,
                                    UIBuilder::kTextColour, true, TextAlignment::Left);
    UIBuilder::Label(band, "MovesCaption", {1, 1}, {-40, -14}, {300, 50}, ScreenTexts::kMoves, 34,
                     kCaptionColour, true, TextAlignment::Right);
    board.moves = &UIBuilder::Label(band, "Moves", {1, 1}, {-40, -58}, {300, 90}, "0", 80, UIBuilder::kAccent,
                                    true, TextAlignment::Right);
    Outline(*board.moves);
    auto& warning = board.moves->node().AddComponent<MovesWarning>(_app.clock());
    warning.board = &board;
    // The same accent the moves label is made with, so going back to normal restores its first
    // look.
    warning.normalColour = UIBuilder::kAccent;
    BuildGoalCounters(band, board);
    ScoreBar& score = BuildScoreBar(band, board);

    UIBuilder::Label(canvas, "Hint", {0.5f, 0}, {0, 60}, {1000, 60}, ScreenTexts::kDragHint, 38,
                     {1, 1, 1, 0.55f}, false);
    BuildDialogs(canvas, board);
    // The bar is built before the dialogs, and the win bonus comes into being with them, so the
    // link can only be made here.
    score.bonus = board.winBonus;
    // Over the dialogs: a word that shows as the level ends stays in sight.
    BuildFeedback(scene, canvas);
    return canvas;
}

ScoreBar& GameSceneBuilder::BuildScoreBar(engine::Node& band, BubbleShooterLogic& board) {
    const auto& sprites = _app.sprites();
    engine::Node& row = UIBuilder::Area(band, "Score", {0, 1}, {40, -112}, {680, 56});
    auto& bar = row.AddComponent<ScoreBar>(_app.clock());
    bar.board = &board;
    bar.scoreText = &UIBuilder::Label(row, "ScoreText", {0, 0.5f}, {0, 0}, {250, 56}, ScreenTexts::Score(0),
                                      38, UIBuilder::kTextColour, true, engine::TextAlignment::Left);
    Outline(*bar.scoreText);
    auto& track = UIBuilder::Picture(row, "Track", {1, 0.5f}, {-20, 0}, {400, 26},
                                     sprites.Find(GameArt::kSlot), {0.02f, 0.02f, 0.08f, 0.55f});
    track.raycastTarget = false;
    // As large as the track it lies on. The bar is emptied through fillAmount, which starts at 0,
    // and the rectangle keeps its full size.
    bar.fill = &UIBuilder::Picture(track.node(), "Fill", kMiddle, {0, 0}, {400, 26},
                                   sprites.Find(GameArt::kSlot), UIBuilder::kAccent);
    bar.fill->raycastTarget = false;
    bar.fill->fillAmount = 0;
    // Made after the fill, so the stars lie over it. They all start at the track's middle with no
    // offset; their places along the track are not set here.
    for (size_t i = 0; i < bar.stars.size(); ++i) {
        bar.stars[i] = &UIBuilder::Picture(track.node(), "Star" + std::to_string(i + 1), kMiddle, {0, 0},
                                           {50, 50}, sprites.Find(GameArt::kStar), bar.unlitStar);
        bar.stars[i]->raycastTarget = false;
    }
    return bar;
}

void GameSceneBuilder::BuildGoalCounters(engine::Node& band, BubbleShooterLogic& board) {
    engine::Node& row = UIBuilder::Area(band, "Goals", {0.5f, 0}, {0, 16}, {940, 200});
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    // Four counters of 200 units with three gaps of 24 take 872 of the row's 940; a fifth would
    // bring the total to 1096.
    layout.spacing = 24;
    const int counters = _catalogue.boards.goalCounters;
    for (int i = 0; i < counters; ++i) board.Counters.push_back(&BuildCounter(row, i));
}

// Used for the HUD's row and for the goals in the dialogs. The child's name Shape must match the
// one in the Pulse clip, which finds what it scales by that name.
ColourCounter& GameSceneBuilder::BuildCounter(engine::Node& row, int index) {
    const auto& sprites = _app.sprites();
    engine::Node& node = UIBuilder::Area(row, "Counter" + std::to_string(index), kMiddle, {0, 0}, {200, 200});
    auto& counter = node.AddComponent<ColourCounter>(sprites);

    UIBuilder::Picture(node, "Slot", kMiddle, {0, 0}, {190, 190}, sprites.Find(GameArt::kSlot),
                       {1, 1, 1, 0.14f})
        .raycastTarget = false;
    // Starts without a sprite, since no level has been set up while the scene is being built.
    counter.shapeImage =
        &UIBuilder::Picture(node, "Shape", kMiddle, {0, 22}, {118, 118}, nullptr, Color::White());
    counter.shapeImage->raycastTarget = false;
    counter.counter =
        &UIBuilder::Label(node, "Count", {0.5f, 0}, {0, 0}, {190, 64}, "0", 54, UIBuilder::kTextColour);

    // The check picture takes its hue from the colour, like the pieces.
    // It covers the count, so a finished goal shows the check alone.
    auto& checkImage = UIBuilder::Picture(node, "Check", {0.5f, 0}, {0, -4}, {84, 84},
                                          sprites.Find(GameArt::kCheckMark), {0.3f, 0.85f, 0.45f, 1});
    checkImage.raycastTarget = false;
    engine::Node& check = checkImage.node();
    check.SetActive(false);
    counter.check = &check;

    auto& animator = node.AddComponent<engine::Animator>();
    // The last two numbers of each Scale are shares of the clip: of its length of 0.8, the shape
    // grows up to 0.4 and shrinks back from there. It ends at the scale it began with, so a repeat
    // shows no jump.
    animator.AddState("Pulse",
                      engine::AnimationClip(0.8f)
                          .Scale("Shape", {1, 1, 1}, {1.14f, 1.14f, 1}, engine::Ease::InOutSine, 0, 0.5f)
                          .Scale("Shape", {1.14f, 1.14f, 1}, {1, 1, 1}, engine::Ease::InOutSine, 0.5f, 1));
    // Off until it is switched on through counter.anim, so a new counter stands still.
    animator.SetEnabled(false);
    counter.anim = &animator;
    return counter;
}

engine::Node& GameSceneBuilder::BuildBlastMeter(engine::Scene& scene, BubbleShooterLogic& board) {
    // A canvas of its own without a scaler: its units are the screen's pixels, which the bars' full
    // lengths are measured in.
    engine::Node& canvas = scene.CreateRoot("BlastMeter");
    canvas.AddComponent<engine::Canvas>().sortingOrder = 5;
    const auto* glow = _app.sprites().Find(GameArt::kBarGlow);
    // The bars hang from the corners of a frame the view lays over the board's; the whole window
    // where nothing lays it out.
    engine::Node& frame = canvas.CreateChild("Frame");
    frame.AddComponent<engine::RectTransform>().Stretch();
    auto bar = [&](const char* name, engine::Vec2 anchor, engine::Vec2 size) {
        auto& image = UIBuilder::Picture(frame, name, anchor, {0, 0}, size, glow, Color::White());
        image.raycastTarget = false;
        return image.node().GetComponent<engine::RectTransform>();
    };
    constexpr float kThickness = 14;
    // Each bar starts with a length of 0, so the meter is empty at first: the two side bars have
    // no height yet, the four corner bars no width. The other measure is the fixed thickness of 14
    // pixels. The top and the bottom edge have two bars each, one from either corner.
    board.barLTransform = bar("BarL", {0, 0}, {kThickness, 0});
    board.barRTransform = bar("BarR", {1, 0}, {kThickness, 0});
    board.barTLTransform = bar("BarTL", {0, 1}, {0, kThickness});
    board.barTRTransform = bar("BarTR", {1, 1}, {0, kThickness});
    board.barBLTransform = bar("BarBL", {0, 0}, {0, kThickness});
    board.barBRTransform = bar("BarBR", {1, 0}, {0, kThickness});
    return canvas;
}

// Gathers the rectangles the view lays out. It has to run after BuildWorld, BuildHud and
// BuildBlastMeter, as it reads the camera, the dialogs and the bars they set.
void GameSceneBuilder::BuildView(BubbleShooterLogic& board, engine::Node& hud, engine::Node& meter) {
    auto& view = _camera->node().AddComponent<GameView>();
    view.camera = _camera;
    view.board = &board;
    view.hud = hud.GetComponent<engine::Canvas>();
    const auto rectOf = [](engine::Node& parent, const char* name) {
        engine::Node* child = parent.FindChild(name);
        return child ? child->GetComponent<engine::RectTransform>() : nullptr;
    };
    view.band = rectOf(hud, "TopBand");
    view.hint = rectOf(hud, "Hint");
    view.words = rectOf(hud, "FeedbackLayer");
    // A dialog that was never set, or one without a child named Card, gives an empty reference
    // here instead of a crash.
    const auto cardOf = [&](const engine::Ref<engine::Node>& dialog) {
        return engine::Ref<engine::RectTransform>(dialog ? rectOf(*dialog, "Card") : nullptr);
    };
    view.cards = {cardOf(board.TapToPlayDialog), cardOf(board.YouWonDialog), cardOf(board.GameOverDialog)};
    view.meter = rectOf(meter, "Frame");
    view.meterLeft = board.barLTransform.get();
    view.meterRight = board.barRTransform.get();
    // The order is top left, top right, bottom left, bottom right; the entries carry no names, so
    // a swap would go unnoticed by the compiler.
    view.meterCorners = {board.barTLTransform.get(), board.barTRTransform.get(), board.barBLTransform.get(),
                         board.barBRTransform.get()};
}

// Makes a hidden dialog with a card and a title. Callers find these again by the names Card and
// Title and dereference the result without a check, so the names must stay. `titleText` may be
// null when nobody needs to change the title later.
engine::Node& GameSceneBuilder::BuildDialog(engine::Node& canvas, const char* name, const char* title,
                                            engine::Ref<engine::Text>* titleText) {
    engine::Node& dialog = canvas.CreateChild(name);
    // The dimming picture sits on the dialog's own node, and BuildDialogs relies on that when it
    // clears the win dialog's dimming through its Image.
    UIBuilder::Dim(dialog);
    engine::Node& card = UIBuilder::Picture(dialog, "Card", kMiddle, {0, 40}, {880, 720},
                                            _app.sprites().Find(GameArt::kPanel), UIBuilder::kCardColour)
                             .node();
    engine::Text& text =
        UIBuilder::Label(card, "Title", {0.5f, 1}, {0, -70}, {840, 130}, title, 80, UIBuilder::kAccent);
    Outline(text);
    if (titleText) *titleText = &text;
    dialog.SetActive(false);
    return dialog;
}

// `y` moves the badges and the summary together, the summary 150 units lower: with 70, as in the
// ready dialog, it stands at -80, with 90 at -60.
LevelGoalsPanel& GameSceneBuilder::BuildGoalsPanel(engine::Node& card, float y) {
    engine::Node& row = UIBuilder::Area(card, "Goals", kMiddle, {0, y}, {820, 200});
    row.AddComponent<engine::HorizontalLayoutGroup>().spacing = 24;
    auto& panel = card.AddComponent<LevelGoalsPanel>();
    const int counters = _assets.catalogue().boards.goalCounters;
    for (int i = 0; i < counters; ++i) {
        ColourCounter& badge = BuildCounter(row, i);
        // A dialog's badges stay still; only the counters of the board pulse.
        badge.anim = nullptr;
        panel.badges.push_back(&badge);
    }
    panel.summary = &UIBuilder::Label(card, "Summary", kMiddle, {0, y - 150}, {820, 70}, "", 44,
                                      UIBuilder::kTextColour, false);
    return panel;
}

void GameSceneBuilder::BuildWonContent(engine::Node& card, BubbleShooterLogic& board) {
    auto& panel = card.AddComponent<LevelWonPanel>();
    panel.title = card.FindChild("Title")->GetComponent<engine::Text>();
    panel.title->fontSize = 66;
    for (size_t i = 0; i < panel.stars.size(); ++i) {
        // Stars 0, 1 and 2 stand at x -170, 0 and 170; being 150 wide, they leave gaps of 20. The
        // index is cast before 1 is taken away, because an unsigned 0 - 1 would wrap round to a
        // huge number.
        panel.stars[i] = &UIBuilder::Picture(card, "Star" + std::to_string(i + 1), kMiddle,
                                             {(static_cast<float>(i) - 1) * 170, 100}, {150, 150},
                                             _app.sprites().Find(GameArt::kStar), panel.unlitStar);
        panel.stars[i]->raycastTarget = false;
    }
    panel.scoreText = &UIBuilder::Label(card, "Score", kMiddle, {0, -40}, {800, 80}, "", 58);
    panel.bestText =
        &UIBuilder::Label(card, "Best", kMiddle, {0, -110}, {800, 60}, "", 40, UIBuilder::kAccent);
    board.wonPanel = &panel;
}

void GameSceneBuilder::BuildDialogs(engine::Node& canvas, BubbleShooterLogic& board) {
    engine::Node& tap = BuildDialog(canvas, "TapToPlayDialog", ScreenTexts::kReady, nullptr);
    tap.AddComponent<TapToDismiss>();
    engine::Node& tapCard = *tap.FindChild("Card");
    board.readyGoals = &BuildGoalsPanel(tapCard, 70);
    UIBuilder::Label(tapCard, "Tap", {0.5f, 0}, {0, 70}, {800, 100}, ScreenTexts::kTapToPlay, 64,
                     {0.55f, 1, 0.75f, 1});
    board.TapToPlayDialog = &tap;

    // The buttons below keep this reference and test it when the load runs. That can be some time
    // after the press, under the fade, and a raw pointer could not tell whether the board is still
    // there.
    engine::Ref<BubbleShooterLogic> boardRef(board);
    auto home = [](engine::Node& card) {
        UIBuilder::Button(card, "Home", {0.5f, 0}, {190, 60}, kDialogButton, ScreenTexts::kHome)
            .onClick.AddListener([] {
                if (auto* shell = GameShell::Instance()) shell->GoHome();
            });
    };
    engine::Node& won = BuildDialog(canvas, "YouWonDialog", ScreenTexts::kLevelComplete, nullptr);
    // No dimming behind the win: the confetti shower in the world must show over the board.
    won.GetComponent<engine::Image>()->color.a = 0;
    engine::Node& wonCard = *won.FindChild("Card");
    BuildWonContent(wonCard, board);
    auto& bonus = won.AddComponent<WinBonus>();
    bonus.board = &board;
    bonus.card = &wonCard;
    // The label is the HUD's, so BuildHud has to create it before it calls BuildDialogs.
    bonus.movesLabel = board.moves;
    bonus.popTemplate = board.confettiParticlesTemplate;
    bonus.burstTemplate = board.finalBoomParticlesTemplate;
    board.winBonus = &bonus;
    UIBuilder::Button(wonCard, "Next", {0.5f, 0}, {-190, 60}, kDialogButton, ScreenTexts::kNext)
        .onClick.AddListener([boardRef] {
            ChangeLevel([boardRef] {
                if (boardRef) boardRef->LoadNextLevel();
            });
        });
    home(wonCard);
    board.YouWonDialog = &won;

    // The one dialog that hands its title to the board, so the words can be changed after the
    // scene is built.
    engine::Node& lost = BuildDialog(canvas, "GameOverDialog", ScreenTexts::kOutOfMoves, &board._failTitle);
    engine::Node& lostCard = *lost.FindChild("Card");
    board.lostGoals = &BuildGoalsPanel(lostCard, 90);
    UIBuilder::Button(lostCard, "Retry", {0.5f, 0}, {-190, 60}, kDialogButton, ScreenTexts::kRetry)
        .onClick.AddListener([boardRef] {
            ChangeLevel([boardRef] {
                if (boardRef) boardRef->ReloadScene();
            });
        });
    home(lostCard);
    board.GameOverDialog = &lost;
}

void GameSceneBuilder::BuildFeedback(engine::Scene& scene, engine::Node& canvas) {
    engine::Node& layer = UIBuilder::Area(canvas, "FeedbackLayer", kMiddle, {0, 260}, {1000, 220});
    auto& feedback = scene.CreateRoot("FeedbackManager").AddComponent<FeedbackManager>();
    feedback.TextFeedbackTemplate = _app.templates().Find(FeedbackTemplates::kTextFeedback);
    feedback.TextFeedbackCanvas = &layer;
    // Finds the shake on the camera's node, which is a root of the scene, so BuildWorld must have
    // run already. Only roots are searched: a shake on a child node would be missed, and the field
    // would stay as it was.
    for (const auto& root : scene.roots())
        if (auto* shake = root->GetComponent<CameraShake>()) feedback.cameraShake = shake;
    feedback.textFeedbacks = _assets.words();
}
