/*
 * Pours pieces one at a time into a walled tray on the title screen and holds the pile at a steady
 * size, driven by Update. Update places the tray as soon as it can be measured, then pours one
 * piece per interval; when the tray is full, a pour also marks the oldest resting piece, which
 * ShrinkLeaving shrinks and destroys over the next frames. Once a level is set up, LetGo removes
 * the walls and pouring stops until the component is enabled again. _pieces keeps pour order,
 * which is how the oldest is found.
 */
#include "shell/TitlePieces.h"

#include "board/BubbleShooterLogic.h"
#include "platform/Application.h"
#include "platform/Node.h"
#include "platform/SceneGraph.h"
#include "platform/Template.h"
#include "platform/physics/ChainCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameShell.h"

#include <algorithm>

namespace {

// Half a piece: the gap kept between a new piece and the tray's walls.
constexpr float kPieceRadius = 25;
// Livelier than the board's pieces, which are damped to settle quickly.
constexpr float kLinearDamping = 0.3f;
constexpr float kMostSpin = 240;

// Polled by Update; without a shell or a board the answer is no and the title keeps pouring.
bool LevelSetUp() {
    const GameShell* shell = GameShell::Instance();
    return shell && shell->board && shell->board->initialised();
}

} // namespace

std::vector<engine::Node*> TitlePieces::Pieces() const {
    std::vector<engine::Node*> nodes;
    for (const Piece& piece : _pieces)
        if (piece.node) nodes.push_back(piece.node.get());
    return nodes;
}

void TitlePieces::OnEnable() {
    auto& physics = app().physics();
    // The rule is set per pair of layers on the shared physics world. Skipping kLayer itself
    // leaves the pieces colliding with one another and with the walls.
    for (int layer = 0; layer < engine::Layers::kCount; ++layer)
        if (layer != kLayer) physics.IgnoreLayerCollision(kLayer, layer);
    // The timer starts full, so the first piece falls on the first frame that has a tray, not 0.35
    // seconds later.
    _sincePour = kPourInterval;
    _lettingGo = false;
}

void TitlePieces::OnDisable() {
    Clear();
}

void TitlePieces::Update() {
    const float dt = app().clock().deltaTime();
    // Comes before the early returns, so a piece already shrinking still finishes after the tray
    // has opened.
    ShrinkLeaving(dt);
    if (_lettingGo) return;
    if (LevelSetUp()) {
        LetGo();
        return;
    }
    if (!_walls && !PlaceTray()) return;
    _sincePour += dt;
    if (_sincePour < kPourInterval) return;
    // Set to zero, not reduced by the interval: after a frame of 1 second one piece falls, not
    // two.
    _sincePour = 0;
    Pour();
}

bool TitlePieces::PlaceTray() {
    const engine::Camera* camera = engine::Camera::main(app());
    // Fails while something needed is missing or the rectangle has no size; Update then tries
    // again on the next frame.
    if (!tray || !camera || shapes.empty() || colours.empty()) return false;
    const engine::ScreenRect rect = tray->screenRect();
    if (rect.size().x <= 0 || rect.size().y <= 0) return false;
    _min = camera->ScreenToWorldPoint({rect.min.x, rect.min.y, 0});
    _max = camera->ScreenToWorldPoint({rect.max.x, rect.max.y, 0});
    engine::Node& walls = app().sceneGraph().CreateNode("TitleTray");
    walls.SetLayer(kLayer);
    // Open at the top, and high enough that nothing tumbles over the sides.
    const float high = _max.y + (_max.y - _min.y);
    walls.AddComponent<engine::ChainCollider>().SetPoints(
        {{_min.x, high}, {_min.x, _min.y}, {_max.x, _min.y}, {_max.x, high}});
    _walls = engine::Ref<engine::Node>(walls);
    return true;
}

int TitlePieces::MostPieces() const {
    // Under half the tray's floor plan, so the pile tumbles in the lower part and stays under the wordmark.
    constexpr float kPieceArea = 4 * kPieceRadius * kPieceRadius;
    // A tray of 400 by 300 units holds 120000 / 2500 = 48 cells; 48 * 0.45 = 21.6, cut to 21
    // pieces, within the bounds of 6 and 24.
    const float cells = (_max.x - _min.x) * (_max.y - _min.y) / kPieceArea;
    return std::clamp(static_cast<int>(cells * kFill), kFewestPieces, kMostPieces);
}

void TitlePieces::Pour() {
    // Past the most, the oldest piece still resting shrinks away and the others tumble into its place.
    const auto resting =
        std::count_if(_pieces.begin(), _pieces.end(), [](const Piece& p) { return p.leaving < 0; });
    if (resting >= MostPieces()) {
        // The search always finds a piece: MostPieces is at least kFewestPieces, so at least that
        // many are resting here.
        auto oldest =
            std::find_if(_pieces.begin(), _pieces.end(), [](const Piece& p) { return p.leaving < 0; });
        oldest->leaving = 0;
    }
    const engine::Template& shape =
        *shapes[static_cast<size_t>(_random.Range(0, static_cast<int>(shapes.size())))];
    const engine::Color colour =
        colours[static_cast<size_t>(_random.Range(0, static_cast<int>(colours.size())))];
    const float x = _random.Range(_min.x + kPieceRadius, _max.x - kPieceRadius);
    engine::Node& node = app().sceneGraph().Instantiate(
        shape, {x, _max.y - 2 * kPieceRadius, BubbleShooterLogic::BUBBLE_DEPTH}, nullptr);
    if (auto* picture = node.GetComponent<engine::SpriteRenderer>()) picture->material().SetColor(colour);
    node.SetName("TitlePiece");
    node.SetLayer(kLayer);
    node.SetRotation(_random.Range(0.0f, 360.0f));
    if (auto* body = node.GetComponent<engine::Rigidbody>()) {
        body->SetLinearDamping(kLinearDamping);
        body->SetAngularVelocity(_random.Range(-kMostSpin, kMostSpin));
    }
    _pieces.push_back({engine::Ref<engine::Node>(node), -1});
}

void TitlePieces::ShrinkLeaving(float dt) {
    for (Piece& piece : _pieces) {
        if (piece.leaving < 0 || !piece.node) continue;
        piece.leaving += dt;
        // Half size after 0.15 of the 0.3 seconds. The floor of 0 keeps a long frame from giving a
        // negative scale.
        const float scale = std::max(0.0f, 1 - piece.leaving / kShrinkSeconds);
        piece.node->SetLocalScale({scale, scale, 1});
        if (piece.leaving >= kShrinkSeconds) piece.node->Destroy();
    }
    std::erase_if(_pieces, [](const Piece& p) { return !p.node; });
}

// Only the walls go. The pieces stay in _pieces so that Clear can still destroy them when the
// component is disabled.
void TitlePieces::LetGo() {
    _lettingGo = true;
    if (_walls) _walls->Destroy();
}

void TitlePieces::Clear() {
    if (_walls) _walls->Destroy();
    for (Piece& piece : _pieces)
        if (piece.node) piece.node->Destroy();
    _pieces.clear();
}
