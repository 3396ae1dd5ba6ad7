/*
 * Builds a gallery scene in world space and lays a canvas over it. Build runs five steps, none of
 * which uses a node made by another; what they share is the constants below and the catalogue's
 * colour list, which tints the grid, the highlighted piece and the effects. The grid runs downward
 * from near the top of the view, while the highlighted piece and two of the effects stand on one
 * line below the middle. The director comes last and only receives templates, colours and
 * positions.
 */
#include "content/ShowcaseScene.h"

#include "content/EffectTemplates.h"
#include "content/GameArt.h"
#include "content/GameAssets.h"
#include "content/ShowcaseDirector.h"
#include "content/UIBuilder.h"
#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Outline.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupGenericInfo.h"
#include "ui/Popups.h"
#include "ui/UIButton.h"

#include <string>

namespace {

using engine::Vec3;

// World units; the camera shows 960 of them from top to bottom, centred on the origin.
constexpr float kCameraSize = 480;
// Row r lies at 390 - 60r, so row 7 is at -30 and a row 8 would be at -90, only 30 above the
// effects line at -120.
constexpr float kFirstRowY = 390;
constexpr float kRowStep = 60;
constexpr float kColumnStep = 64;
constexpr float kEffectsY = -120;
constexpr Vec3 kHighlightAt{-170, kEffectsY, 0};
constexpr Vec3 kPopAt{-10, kEffectsY, 0};
constexpr Vec3 kBoomAt{160, kEffectsY, 0};
// 40 units past the top edge at 480, so the origin of the shower is out of view.
constexpr Vec3 kShowerAt{0, kCameraSize + 40, 0};

} // namespace

void ShowcaseScene::Build(engine::Scene& scene) {
    BuildCamera(scene);
    BuildPieceGrid(scene);
    BuildHighlightedPiece(scene);
    BuildInterface(scene);
    BuildDirector(scene);
}

void ShowcaseScene::BuildCamera(engine::Scene& scene) {
    engine::Node& cameraNode = scene.CreateRoot("Main Camera");
    cameraNode.SetPosition({0, 0, -100});
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    // The orthographic size is half the visible height, hence 480 for a view of 960.
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = {0.07f, 0.08f, 0.16f, 1};

    engine::Node& background = scene.CreateRoot("Background");
    background.SetPosition({0, 0, 500});
    auto& backdrop = background.AddComponent<engine::SpriteRenderer>();
    backdrop.sprite = _app.sprites().Find(GameArt::kBackground);
    // 1920 by 1008 units: 24 to spare above and below the view, and wide enough for a screen up to
    // twice as wide as it is high.
    backdrop.size = {kCameraSize * 4, kCameraSize * 2.1f};
    backdrop.sortingOrder = -100;
    backdrop.material().SetColor({0.42f, 0.38f, 0.78f, 1});
}

// One row per piece picture, one column per colour, in catalogue order.
void ShowcaseScene::BuildPieceGrid(engine::Scene& scene) {
    const auto& progression = _assets.catalogue().progression;
    const auto& colours = progression.shapeColors;
    engine::Node& grid = scene.CreateRoot("PieceGrid");
    // Centres the columns on x = 0: six colours put the first at -64 * 5 / 2 = -160 and the last
    // at 160. With no colours the unsigned size() - 1 wraps round, but the inner loop then makes
    // no pass and the value goes unused.
    const float left = -kColumnStep * static_cast<float>(colours.size() - 1) / 2;
    for (size_t row = 0; row < progression.availableShapes.size(); ++row) {
        const auto& shape = progression.availableShapes[row];
        // The row number still advances past an empty entry, so its line stays blank and later
        // shapes keep the height of their catalogue index.
        if (!shape) continue;
        for (size_t column = 0; column < colours.size(); ++column) {
            engine::Node& piece = grid.CreateChild(shape->shapeImage + " " + std::to_string(column));
            piece.SetPosition({left + kColumnStep * static_cast<float>(column),
                               kFirstRowY - kRowStep * static_cast<float>(row), 0});
            auto& renderer = piece.AddComponent<engine::SpriteRenderer>();
            renderer.sprite = _app.sprites().Find(shape->shapeImage);
            renderer.material().SetColor(colours[column]);
        }
    }
}

// As a piece looks while it is in the chain: lit up, with its rim.
void ShowcaseScene::BuildHighlightedPiece(engine::Scene& scene) {
    engine::Node& piece = scene.CreateRoot("HighlightedPiece");
    piece.SetPosition(kHighlightAt);
    piece.SetLocalScale({1.6f, 1.6f, 1});
    auto& renderer = piece.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = _app.sprites().Find(GameArt::kStar);
    const auto& colours = _assets.catalogue().progression.shapeColors;
    // front() is undefined on an empty list, so a catalogue without colours gives a white piece.
    renderer.material().SetColor(colours.empty() ? engine::Color::White() : colours.front());
    renderer.material().SetFloat(engine::Material::kContrast, 0.5f);
    renderer.material().SetFloat(engine::Material::kBrightness, 2.0f);
    auto& outline = piece.AddComponent<engine::Outline>();
    outline.color = {1.0f, 0.95f, 0.7f, 1};
    outline.width = 5;
}

void ShowcaseScene::BuildInterface(engine::Scene& scene) {
    UIBuilder::PointerEvents(scene);
    engine::Node& canvas = UIBuilder::Canvas(scene, "ShowcaseUI");
    UIBuilder::Label(canvas, "Title", {0.5f, 1}, {0, -14}, {1000, 80}, "SHOWCASE", 56, UIBuilder::kAccent);

    // The popups play in a framed corner at a smaller scale, so they leave the art in view.
    engine::Node& popupArea = UIBuilder::Area(canvas, "PopupArea", {0, 0}, {20, 20}, {1000, 900});
    // The area's pivot is its bottom left corner, like its anchor, so scaling keeps it 20 units
    // from the corner while 1000 by 900 shrinks to 600 by 540.
    popupArea.SetLocalScale({0.6f, 0.6f, 1});
    // The queue hangs under the scaled area, not the canvas, so that popups cloned beside it take
    // on the 0.6 scale.
    UIBuilder::PopupQueue(popupArea);

    auto& button = UIBuilder::Button(canvas, "Play", {1, 0}, {-50, 200}, {360, 150}, "PLAY");
    engine::Application& app = _app;
    // Captures the application and not this, so the listener does not need the ShowcaseScene to
    // outlive Build. The popup is looked up at each tap, and a null result makes the tap do
    // nothing.
    button.onClick.AddListener([&app] {
        if (auto* info = tessel::Popups::Get<tessel::PopupGenericInfo>(app))
            info->show("NICE TAP!", "Buttons shrink while held and spring back.", "OK", nullptr, false);
    });
}

void ShowcaseScene::BuildDirector(engine::Scene& scene) {
    auto& director = scene.CreateRoot("Director").AddComponent<ShowcaseDirector>();
    director.popConfetti = _app.templates().Find(EffectTemplates::kPopConfetti);
    director.finalBoom = _app.templates().Find(EffectTemplates::kFinalBoom);
    director.confettiShower = _app.templates().Find(EffectTemplates::kConfettiShower);
    director.colours = _assets.catalogue().progression.shapeColors;
    director.popAt = kPopAt;
    director.boomAt = kBoomAt;
    director.showerAt = kShowerAt;
}
