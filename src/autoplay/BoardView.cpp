/*
 * Reads the screen into a BoardView, finding dialogs, counters and the board by node name and
 * telling pieces by sprite name. Read looks its nodes up in one walk of the active scene and hands
 * the board and the goals to ReadPieces and ReadGoals. ScreenOf and ShownAt answer single
 * questions afresh between readings, while Touching, SameColour and GoalOf compare what was read.
 * Piece positions and diameters are both in screen pixels, so they can be compared directly.
 */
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

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

constexpr float kColourTolerance = 0.02f;

// The first node of each name in the active scene, root by root (a root, then its descendants
// breadth first), as Node::FindInDescendants would find it, all in one walk: the player looks for
// several things every frame. A null name is looked for nowhere.
template <size_t N>
std::array<engine::Node*, N> FindInScene(engine::Application& app, const std::array<const char*, N>& names) {
    std::array<engine::Node*, N> found{};
    std::array<std::string_view, N> wanted{};
    size_t missing = 0;
    for (size_t i = 0; i < N; ++i)
        if (names[i]) {
            wanted[i] = names[i];
            ++missing;
        }
    auto visit = [&](engine::Node* node) {
        const std::string_view name = node->name();
        // A null name leaves its wanted entry empty, and the emptiness test keeps a node without a
        // name from matching it. A name already found is skipped, so the first match stays.
        for (size_t i = 0; i < N; ++i)
            if (!found[i] && !wanted[i].empty() && name == wanted[i]) {
                found[i] = node;
                --missing;
            }
    };
    std::vector<engine::Node*> open;
    for (engine::Node* root : app.scenes().GetActiveScene().GetRootNodes()) {
        if (missing == 0) break;
        visit(root);
        open.assign(1, root);
        // Walked by index, because push_back may move the vector's storage under an iterator.
        for (size_t next = 0; next < open.size() && missing > 0; ++next)
            for (const auto& child : open[next]->children()) {
                visit(child.get());
                open.push_back(child.get());
            }
    }
    return found;
}

engine::Node* FindInScene(engine::Application& app, const char* name) {
    return FindInScene<1>(app, {name})[0];
}

bool Shown(const engine::Node* node) {
    return node && node->activeInHierarchy();
}

std::optional<engine::Vec2> MiddleOf(const engine::Node* node) {
    if (!Shown(node)) return std::nullopt;
    const auto* rect = node->GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    return rect->screenRect().center();
}

bool IsPieceLook(const engine::Sprite* sprite) {
    return sprite && PieceKinds::FindPicture(sprite->name);
}

bool HasLook(const engine::Sprite* sprite, PieceKind kind) {
    return sprite && sprite->name == PieceKinds::Of(kind).picture;
}

// Gives -1 for a missing text or one that is not wholly a number: "12" gives 12, but "12/20" stops
// at the slash and gives -1.
int NumberShown(const engine::Text* text) {
    if (!text) return -1;
    int value = -1;
    const auto& s = text->text;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc{} && end == s.data() + s.size() ? value : -1;
}

void ReadGoals(const engine::Node* row, BoardView& view) {
    if (!row) return;
    for (const auto& counter : row->children()) {
        if (!counter->activeInHierarchy()) continue;
        const engine::Node* shape = counter->FindChild("Shape");
        const engine::Node* count = counter->FindChild("Count");
        const auto* image = shape ? shape->GetComponent<engine::Image>() : nullptr;
        const int left = NumberShown(count ? count->GetComponent<engine::Text>() : nullptr);
        // A goal at 0 is kept, which lets a caller tell that all are collected.
        if (!image || left < 0) continue;
        view.goals.push_back(
            {image->sprite, image->color, left, HasLook(image->sprite, PieceKind::Obstacle)});
    }
}

void ReadPieces(const engine::Node* board, const engine::Camera& camera, BoardView& view) {
    if (!board) return;
    view.boardShown = true;
    view.pieces.reserve(board->children().size());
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
        // World width times scale times pixels per unit: 0.8 at scale 1 and 120 pixels per unit is
        // 96 pixels across.
        piece.diameter = renderer->drawnSize().x * scale * camera.pixelsPerUnit();
        piece.look = renderer->sprite;
        piece.colour = renderer->material().color();
        piece.obstacle = HasLook(renderer->sprite, PieceKind::Obstacle);
        piece.blast = HasLook(renderer->sprite, PieceKind::Blast);
        // A piece at rest is expected at scale 1: 0.85 is off by 0.15 and counts as leaving, 0.95
        // does not. The scale includes the parents', so resizing the board node by more than a
        // tenth would mark resting pieces too.
        piece.leaving = std::abs(scale - 1.0f) > 0.1f;
        view.pieces.push_back(piece);
    }
}

} // namespace

BoardView BoardView::Read(engine::Application& app, const char* homeButton) {
    BoardView view;
    const auto [home, tapToPlay, won, lost, moves, board, goals] = FindInScene<7>(
        app, {homeButton, "TapToPlayDialog", "YouWonDialog", "GameOverDialog", "Moves", "Board", "Goals"});
    // Read before the camera test, so the home button is found even with no main camera; the other
    // fields then keep their defaults.
    view.homeButtonAt = MiddleOf(home);
    const engine::Camera* camera = engine::Camera::main(app);
    if (!camera) return view;
    view.tapToPlayShown = Shown(tapToPlay);
    view.wonShown = Shown(won);
    view.lostShown = Shown(lost);
    if (moves) view.movesLeft = NumberShown(moves->GetComponent<engine::Text>());
    ReadPieces(board, *camera, view);
    ReadGoals(goals, view);
    return view;
}

// Unlike ReadPieces, this does not ask whether the point lies inside the screen. nullopt means the
// piece is destroyed or inactive, or there is no main camera.
std::optional<engine::Vec2> BoardView::ScreenOf(engine::Application& app, const engine::Node& piece) {
    const engine::Camera* camera = engine::Camera::main(app);
    if (!camera || piece.IsDestroyed() || !piece.activeInHierarchy()) return std::nullopt;
    const engine::Vec3 at = camera->WorldToScreenPoint(piece.position());
    return engine::Vec2{at.x, at.y};
}

std::optional<engine::Vec2> BoardView::ShownAt(engine::Application& app, const char* name) {
    return MiddleOf(FindInScene(app, name));
}

const float BoardView::kJustTouching = std::sqrt(BoardRules::kJoinDistanceSq) / GameArt::kPieceWorldSize;

// The smaller diameter sets the reach, so pieces of 100 and 80 pixels at a share of 1.1 touch
// within 88.
bool BoardView::Touching(const Piece& a, const Piece& b, float share) {
    return Touching(a.screen, b.screen, std::min(a.diameter, b.diameter), share);
}

// Compares squares, which spares a root, and compares strictly: centres 60 pixels apart in x and
// 80 in y are 100 apart, so a reach of exactly 100 does not touch.
bool BoardView::Touching(engine::Vec2 a, engine::Vec2 b, float diameter, float share) {
    const float reach = share * diameter;
    const engine::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y < reach * reach;
}

// Each channel must agree by itself and alpha is ignored: 0.50 matches 0.51 but not 0.53.
bool BoardView::SameColour(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < kColourTolerance && std::abs(a.g - b.g) < kColourTolerance &&
           std::abs(a.b - b.b) < kColourTolerance;
}

// Goals at 0 are skipped, so a piece whose goal is already collected gets nullptr. The pointer
// leads into this view's own goals and must not outlive them.
const BoardView::Goal* BoardView::GoalOf(const Piece& piece) const {
    for (const Goal& goal : goals)
        if (goal.left > 0 && goal.look == piece.look && SameColour(goal.colour, piece.colour)) return &goal;
    return nullptr;
}
