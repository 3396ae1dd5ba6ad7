#include "content/LessonViews.h"

#include "board/BoardCursor.h"
#include "board/BubbleShooterLogic.h"
#include "content/GameArt.h"
#include "content/UIBuilder.h"
#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/LessonCoach.h"

namespace {

// Opaque: the hint it stands over does not read through.
constexpr engine::Color kCardColour{0.09f, 0.10f, 0.20f, 1};
// A cool glow round a white tip, so the finger stands off the white crates and the yellow pieces.
constexpr engine::Color kGlowColour{0.55f, 0.9f, 1, 0.9f};
constexpr engine::Color kFingerColour{1, 1, 1, 0.95f};
constexpr engine::Color kTrailColour{1, 1, 1, 0.7f};
// Over the board's pieces (0), its selection line (20) and the blast preview.
constexpr int kTrailOrder = 25;
constexpr int kFingerOrder = 30;
// Over the HUD and the blast meter, under the screens and the fade.
constexpr int kCardCanvasOrder = 6;

engine::Node& BuildCard(engine::Application& app, engine::Scene& scene, LessonCoach& coach) {
    engine::Node& canvas = UIBuilder::Canvas(scene, "Lessons", kCardCanvasOrder);
    auto& card = UIBuilder::Picture(canvas, "LessonCard", {0.5f, 0}, {0, 140}, {1000, 210},
                                    app.sprites().Find(GameArt::kPanel), kCardColour);
    card.raycastTarget = false;
    coach.prompt = &UIBuilder::Label(card.node(), "Prompt", {0.5f, 0.5f}, {0, 0}, {960, 190}, "", 42,
                                     UIBuilder::kTextColour, false);
    // As wide as the card, which narrows to the hint's column beside a landscape board.
    coach.prompt->node().GetComponent<engine::RectTransform>()->Stretch(20, 20, 10, 10);
    card.node().SetActive(false);
    return card.node();
}

engine::SpriteRenderer& Sprite(engine::Node& node, const engine::Sprite* sprite, float size,
                               engine::Color colour, int order) {
    auto& renderer = node.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.size = {size, size};
    renderer.sortingOrder = order;
    renderer.material().SetColor(colour);
    return renderer;
}

} // namespace

LessonCoach& LessonViews::Build(engine::Application& app, engine::Scene& scene, BubbleShooterLogic& board,
                                engine::RectTransform* hint, BoardCursor* cursor) {
    auto& coach = scene.CreateRoot("LessonCoach").AddComponent<LessonCoach>();
    coach.board = &board;
    coach.hint = hint;
    coach.cursor = cursor;
    coach.card = &BuildCard(app, scene, coach);

    // A soft touch with a firm tip, the size of a fingertip on the pieces.
    const auto& sprites = app.sprites();
    engine::Node& finger = scene.CreateRoot("LessonFinger");
    Sprite(finger, sprites.Find(GameArt::kGlow), 100, kGlowColour, kFingerOrder);
    Sprite(finger.CreateChild("Tip"), sprites.Find(GameArt::kCircle), 34, kFingerColour, kFingerOrder + 1);
    finger.SetActive(false);
    coach.finger = &finger;

    auto& trail = scene.CreateRoot("LessonTrail").AddComponent<engine::LineRenderer>();
    trail.width = 14;
    trail.color = kTrailColour;
    trail.sortingOrder = kTrailOrder;
    coach.trail = &trail;
    return coach;
}
