/*
 * Turns the ordinary game scene into the aim-and-shoot one. GameSceneBuilder lays out the scene
 * from the shooting catalogue, then the nodes it made are looked up by name and altered: the
 * board, the camera and the HUD texts. The projectile is built last, since its components hold
 * references to the board and the camera glide that the earlier steps return. From then on
 * Shooter, ShootingRules and KeyAim share that one node, and ShooterView sits on the camera.
 */
#include "content/ShooterSceneBuilder.h"

#include "board/BubbleShooterLogic.h"
#include "board/LevelGoalsPanel.h"
#include "content/GameAssets.h"
#include "content/GameSceneBuilder.h"
#include "content/GameView.h"
#include "content/ShooterArt.h"
#include "content/ShooterTemplates.h"
#include "content/ShooterView.h"
#include "content/ShootingRules.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GameShell.h"
#include "shooter/CameraBubbleShooter.h"
#include "shooter/KeyAim.h"
#include "shooter/Shooter.h"
#include "ui/ScreenTexts.h"

#include <string>

namespace {

// Searches root by root, each root's own name before its descendants, and returns the first match,
// so a name used twice yields only the earlier node. A miss is logged and gives null. SetUpBoard
// and SetUpCamera use the result directly, so "Board" and "Main Camera" must be in the scene.
engine::Node* Find(engine::Scene& scene, const std::string& name) {
    for (engine::Node* root : scene.GetRootNodes()) {
        if (root->name() == name) return root;
        if (engine::Node* found = root->FindInDescendants(name)) return found;
    }
    engine::Log::Error("ShooterSceneBuilder: the game scene has no node " + name);
    return nullptr;
}

// A missing node leaves an error in the log through Find, while a node without a Text component is
// passed over silently.
void SetText(engine::Scene& scene, const std::string& node, const std::string& text) {
    engine::Node* found = Find(scene, node);
    engine::Text* label = found ? found->GetComponent<engine::Text>() : nullptr;
    if (label) label->text = text;
}

} // namespace

void ShooterSceneBuilder::Build(engine::Scene& scene) {
    GameSceneBuilder(_app, _assets, _assets.shooterCatalogue()).Build(scene);
    BubbleShooterLogic& board = SetUpBoard(scene);
    CameraBubbleShooter& glide = SetUpCamera(scene);
    SetUpHud(scene, board);
    FitView(scene, board, glide);
    BuildProjectile(scene, board, glide);
}

BubbleShooterLogic& ShooterSceneBuilder::SetUpBoard(engine::Scene& scene) {
    auto& board = *Find(scene, "Board")->GetComponent<BubbleShooterLogic>();
    // Chains come from shots instead: ShootingRules starts, fills and releases them on this board.
    board.dragToChain = false;
    board.boardPosition = ShooterTemplates::kBoardPosition;
    board.sceneBuildIndex = kBuildIndex;
    board.progressTrack = PlayerProgress::SHOOTING;
    return board;
}

CameraBubbleShooter& ShooterSceneBuilder::SetUpCamera(engine::Scene& scene) {
    engine::Node& cameraNode = *Find(scene, "Main Camera");
    // The camera and the projectile both start at their bottom positions, so the launch area is in
    // view when the scene opens.
    cameraNode.SetPosition(CameraBubbleShooter::bottomPos);
    return cameraNode.AddComponent<CameraBubbleShooter>(cameraNode.app().clock());
}

void ShooterSceneBuilder::SetUpHud(engine::Scene& scene, BubbleShooterLogic& board) {
    SetText(scene, "MovesCaption", ScreenTexts::kShots);
    SetText(scene, "Hint", ScreenTexts::kAimHint);
    board.outOfMovesTitle = ScreenTexts::kOutOfShots;
    if (board.readyGoals) board.readyGoals->moveName = "shot";
}

void ShooterSceneBuilder::FitView(engine::Scene& scene, BubbleShooterLogic& board,
                                  CameraBubbleShooter& glide) {
    // The shooting camera glides and fits itself; the game's own layout stays out of its way.
    if (auto* gameView = glide.GetComponent<GameView>()) gameView->SetEnabled(false);
    auto& view = glide.node().AddComponent<ShooterView>();
    view.camera = glide.GetComponent<engine::Camera>();
    view.board = &board;
    // If either HUD node is missing its reference stays null, and FittedSize then hands back the
    // camera's present size instead of a fitted one.
    if (engine::Node* band = Find(scene, "TopBand")) view.hud = band->GetComponent<engine::RectTransform>();
    if (engine::Node* hint = Find(scene, "Hint")) view.hint = hint->GetComponent<engine::RectTransform>();
    // Fitted once here so that the size is right from the start; ShooterView repeats it in each
    // LateUpdate to follow changes of the window.
    view.camera->orthographicSize = view.FittedSize();
}

void ShooterSceneBuilder::BuildProjectile(engine::Scene& scene, BubbleShooterLogic& board,
                                          CameraBubbleShooter& glide) {
    const auto& sprites = _app.sprites();
    engine::Node& node = scene.CreateRoot("Projectile");
    node.SetPosition(Shooter::bottomPos);
    auto& look = node.AddComponent<engine::SpriteRenderer>();
    // Only a first look: ShootingRules draws a colour that is on the board when it starts.
    look.sprite = sprites.Find(ShooterArt::ColourLook(0));
    // Above the aiming dots at 25 and the board panel at -10, so the ball is drawn over both.
    look.sortingOrder = 30;
    auto& body = node.AddComponent<engine::Rigidbody>();
    body.SetMass(kProjectileMass);
    body.SetGravityScale(kProjectileGravityScale);
    // Without this a glancing hit would set the ball spinning, and its picture with it.
    body.SetFixedRotation(true);
    // Fast enough to pass a piece's width in two steps: it must meet the pile where the line says.
    body.SetContinuousCollision(true);
    auto& collider = node.AddComponent<engine::CircleCollider>();
    collider.SetRadius(kProjectileRadius);
    collider.SetRestitution(kProjectileBounce);
    collider.SetFriction(0);

    auto& shooter = node.AddComponent<Shooter>();
    shooter.cam = glide.GetComponent<engine::Camera>();
    shooter.bubbleGhostTemplate = _app.templates().Find(ShooterTemplates::kAimDot);
    shooter.logic = &board;
    shooter.rigibody = &body;
    // The list is indexed by colour id: 0 to 3 are the plain colours, and the wild and bomb ids
    // pick their own slots, so both must stay below 8. A slot not filled below stays null.
    shooter.BubbleColours.assign(8, nullptr);
    for (int i = 0; i < 4; ++i) shooter.BubbleColours[i] = sprites.Find(ShooterArt::ColourLook(i));
    shooter.BubbleColours[BubbleShooterLogic::WILD_COLOUR] = sprites.Find(ShooterArt::kWild);
    shooter.BubbleColours[BubbleShooterLogic::BOMB_COLOUR] = sprites.Find(ShooterArt::kBomb);

    // All three references must be set before the component's Start, which draws the first colour
    // by reading the board's pieces.
    auto& rules = node.AddComponent<ShootingRules>();
    rules.shooter = &shooter;
    rules.board = &board;
    rules.glide = &glide;

    auto& keys = node.AddComponent<KeyAim>(node.app().clock());
    keys.shooter = &shooter;
    // The shell reaches the keyboard aiming through this pointer, which is why KeyAim has to exist
    // first.
    if (engine::Node* shell = Find(scene, "GameShell")) shell->GetComponent<GameShell>()->aim = &keys;
}
