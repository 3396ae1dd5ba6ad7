#include "autoplay/BoardView.h"

#include "content/GameArt.h"
#include "platform/Application.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rules/BoardRules.h"
#include "rules/PieceKinds.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr float kColourTolerance = 0.02f;

engine::Node* FindInScene(engine::Application& app, const char* name) {
    for (engine::Node* root : app.scenes().GetActiveScene().GetRootNodes()) {
        if (root->name() == name) return root;
        if (engine::Node* found = root->FindInDescendants(name)) return found;
    }
    return nullptr;
}

bool Shown(engine::Application& app, const char* name) {
    const engine::Node* node = FindInScene(app, name);
    return node && node->activeInHierarchy();
}

bool IsPieceLook(const engine::Sprite* sprite) {
    return sprite && PieceKinds::FindPicture(sprite->name);
}

bool HasLook(const engine::Sprite* sprite, PieceKind kind) {
    return sprite && sprite->name == PieceKinds::Of(kind).picture;
}

int NumberShown(const engine::Text* text) {
    if (!text) return -1;
    int value = -1;
    const auto& s = text->text;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc{} && end == s.data() + s.size() ? value : -1;
}

void ReadGoals(engine::Application& app, BoardView& view) {
    const engine::Node* row = FindInScene(app, "Goals");
    if (!row) return;
    for (const auto& counter : row->children()) {
        if (!counter->activeInHierarchy()) continue;
        const engine::Node* shape = counter->FindChild("Shape");
        const engine::Node* count = counter->FindChild("Count");
        const auto* image = shape ? shape->GetComponent<engine::Image>() : nullptr;
        const int left = NumberShown(count ? count->GetComponent<engine::Text>() : nullptr);
        if (!image || left < 0) continue;
        view.goals.push_back(
            {image->sprite, image->color, left, HasLook(image->sprite, PieceKind::Obstacle)});
    }
}

void ReadPieces(engine::Application& app, const engine::Camera& camera, BoardView& view) {
    const engine::Node* board = FindInScene(app, "Board");
    if (!board) return;
    view.boardShown = true;
    for (const auto& child : board->children()) {
        if (!child->activeInHierarchy() || child->IsDestroyed()) continue;
        const auto* renderer = child->GetComponent<engine::SpriteRenderer>();
        if (!renderer || !IsPieceLook(renderer->sprite)) continue;
        const engine::Vec3 at = camera.WorldToScreenPoint(child->position());
        // A refill falling in from above the screen is not seen until it comes into view.
        if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(camera.pixelWidth()) ||
            at.y > static_cast<float>(camera.pixelHeight()))
            continue;
        const float scale = child->lossyScale().x;
        BoardView::Piece piece;
        piece.node = engine::Ref<engine::Node>(*child);
        piece.screen = {at.x, at.y};
        piece.diameter = renderer->drawnSize().x * scale * camera.pixelsPerUnit();
        piece.look = renderer->sprite;
        piece.colour = renderer->material().color();
        piece.obstacle = HasLook(renderer->sprite, PieceKind::Obstacle);
        piece.blast = HasLook(renderer->sprite, PieceKind::Blast);
        piece.leaving = std::abs(scale - 1.0f) > 0.1f;
        view.pieces.push_back(piece);
    }
}

} // namespace

BoardView BoardView::Read(engine::Application& app) {
    BoardView view;
    const engine::Camera* camera = engine::Camera::main(app);
    if (!camera) return view;
    view.tapToPlayShown = Shown(app, "TapToPlayDialog");
    view.wonShown = Shown(app, "YouWonDialog");
    view.lostShown = Shown(app, "GameOverDialog");
    if (const engine::Node* moves = FindInScene(app, "Moves"))
        view.movesLeft = NumberShown(moves->GetComponent<engine::Text>());
    ReadPieces(app, *camera, view);
    ReadGoals(app, view);
    return view;
}

std::optional<engine::Vec2> BoardView::ScreenOf(engine::Application& app, const engine::Node& piece) {
    const engine::Camera* camera = engine::Camera::main(app);
    if (!camera || piece.IsDestroyed() || !piece.activeInHierarchy()) return std::nullopt;
    const engine::Vec3 at = camera->WorldToScreenPoint(piece.position());
    return engine::Vec2{at.x, at.y};
}

std::optional<engine::Vec2> BoardView::ShownAt(engine::Application& app, const char* name) {
    const engine::Node* node = FindInScene(app, name);
    if (!node || !node->activeInHierarchy()) return std::nullopt;
    const auto* rect = node->GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    return rect->screenRect().center();
}

const float BoardView::kJustTouching = std::sqrt(BoardRules::kJoinDistanceSq) / GameArt::kPieceWorldSize;

bool BoardView::Touching(const Piece& a, const Piece& b, float share) {
    return Touching(a.screen, b.screen, std::min(a.diameter, b.diameter), share);
}

bool BoardView::Touching(engine::Vec2 a, engine::Vec2 b, float diameter, float share) {
    const float reach = share * diameter;
    const engine::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y < reach * reach;
}

bool BoardView::SameColour(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < kColourTolerance && std::abs(a.g - b.g) < kColourTolerance &&
           std::abs(a.b - b.b) < kColourTolerance;
}

const BoardView::Goal* BoardView::GoalOf(const Piece& piece) const {
    for (const Goal& goal : goals)
        if (goal.left > 0 && goal.look == piece.look && SameColour(goal.colour, piece.colour)) return &goal;
    return nullptr;
}
