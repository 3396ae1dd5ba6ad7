#include "autoplay/KeyHands.h"

#include "board/DirectionSearch.h"
#include "platform/Application.h"
#include "platform/Node.h"
#include "platform/Scene.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>

using engine::Key;
using Direction = DirectionSearch::Direction;

namespace {

constexpr std::array<std::pair<Direction, Key>, 4> kArrows{{{Direction::Up, Key::Up},
                                                            {Direction::Down, Key::Down},
                                                            {Direction::Left, Key::Left},
                                                            {Direction::Right, Key::Right}}};

engine::Vec3 At(const BoardView::Piece& piece) {
    return {piece.screen.x, piece.screen.y, 0};
}

// The piece drawn under a point of the screen; -1 when none is.
int PieceAt(const BoardView& view, engine::Vec2 point) {
    int nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < view.pieces.size(); ++i) {
        const BoardView::Piece& p = view.pieces[i];
        const engine::Vec2 d = p.screen - point;
        const float distanceSq = d.x * d.x + d.y * d.y;
        if (distanceSq > p.diameter * p.diameter / 4 || distanceSq >= best) continue;
        best = distanceSq;
        nearest = static_cast<int>(i);
    }
    return nearest;
}

// Where a piece is in the view; -1 when it is gone, or leaving unless `evenLeaving` (a chain's members
// bounce as they join, which reads as leaving for a moment).
int IndexOf(const BoardView& view, const engine::Ref<engine::Node>& node, bool evenLeaving = false) {
    for (size_t i = 0; i < view.pieces.size(); ++i)
        if (view.pieces[i].node == node && (evenLeaving || !view.pieces[i].leaving))
            return static_cast<int>(i);
    return -1;
}

bool Holds(const std::vector<engine::Ref<engine::Node>>& nodes, const engine::Ref<engine::Node>& node) {
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

} // namespace

std::optional<engine::Vec2> KeyHands::CursorOnScreen(engine::Application& app) {
    for (engine::Node* root : app.scenes().GetActiveScene().GetRootNodes())
        if (root->name() == "BoardCursor")
            if (const engine::Node* mark = root->FindChild("Marker")) return BoardView::ScreenOf(app, *mark);
    return std::nullopt;
}

void KeyHands::Tap(Key key, int before, int after) {
    _phase = Phase::Tapping;
    _tapKey = key;
    _wait = before;
    _after = after;
}

void KeyHands::PlayChain(std::vector<engine::Ref<engine::Node>> chain) {
    _plan = std::move(chain);
    _picked.clear();
    _steps = 0;
    _phase = _plan.empty() ? Phase::Idle : Phase::Walking;
}

bool KeyHands::busy() const {
    return _phase != Phase::Idle || _wait > 0 || _keyUp;
}

void KeyHands::Press(engine::Application& app, Key key) {
    app.input().SetKey(key, true);
    _keyUp = key;
    _wait = kFramesPerKey - 1;
}

bool KeyHands::Step(engine::Application& app) {
    if (_keyUp) {
        app.input().SetKey(*_keyUp, false);
        _keyUp.reset();
        return false;
    }
    if (_wait > 0) {
        --_wait;
        return false;
    }
    switch (_phase) {
    case Phase::Idle:
        return false;
    case Phase::Tapping:
        Press(app, _tapKey);
        _wait += _after;
        _phase = Phase::Idle;
        return false;
    case Phase::Walking:
        Walk(app, BoardView::Read(app));
        return false;
    case Phase::Adding:
        return Add(app, BoardView::Read(app));
    }
    return false;
}

void KeyHands::Walk(engine::Application& app, const BoardView& view) {
    const auto cursor = CursorOnScreen(app);
    // The first key only shows where the cursor stands.
    if (!cursor) {
        Press(app, Key::Right);
        return;
    }
    const int at = PieceAt(view, *cursor);
    const int target = IndexOf(view, _plan.front());
    const auto step = at < 0 || target < 0 ? std::nullopt : FirstStep(view, at, target);
    if (at >= 0 && at == target) {
        // Taken before the chain lights its pieces up.
        _colour = view.pieces[at].colour;
        app.input().SetKey(Key::Space, true);
        _picked = {_plan.front()};
        _phase = Phase::Adding;
        _wait = kFramesPerKey;
        return;
    }
    if (!step || ++_steps > kMostSteps) {
        _phase = Phase::Idle;
        return;
    }
    Press(app, *step);
}

bool KeyHands::Add(engine::Application& app, const BoardView& view) {
    const auto cursor = CursorOnScreen(app);
    const int at = cursor ? PieceAt(view, *cursor) : -1;
    if (at >= 0 && !Holds(_picked, view.pieces[at].node)) _picked.push_back(view.pieces[at].node);
    // The pieces the held chain would take: its colour, touching a member, not in it yet.
    std::vector<int> joining;
    for (size_t i = 0; i < view.pieces.size(); ++i) {
        const BoardView::Piece& p = view.pieces[i];
        if (p.leaving || p.obstacle || Holds(_picked, p.node) || !BoardView::SameColour(p.colour, _colour))
            continue;
        const bool touches = std::any_of(_picked.begin(), _picked.end(), [&](const auto& member) {
            const int m = IndexOf(view, member, true);
            // At the candidate's size: a member shrinks for a moment as it bounces in.
            return m >= 0 &&
                   BoardView::Touching(view.pieces[m].screen, p.screen, p.diameter, BoardView::kJustTouching);
        });
        if (touches) joining.push_back(static_cast<int>(i));
    }
    if (at >= 0 && ++_steps <= kMostSteps) {
        for (const auto& node : _plan) {
            const int target = IndexOf(view, node);
            if (target < 0 || Holds(_picked, node)) continue;
            if (const auto arrow = ArrowTo(view, at, target, joining)) {
                Press(app, *arrow);
                return false;
            }
        }
        // No arrow leads to a piece of the plan: one that leads to any piece that joins grows the chain.
        for (int other : joining)
            if (const auto arrow = ArrowTo(view, at, other, joining)) {
                Press(app, *arrow);
                return false;
            }
    }
    app.input().SetKey(Key::Space, false);
    _phase = Phase::Idle;
    _wait = kFramesPerKey;
    return true;
}

std::optional<Key> KeyHands::ArrowTo(const BoardView& view, int from, int to,
                                     const std::vector<int>& candidates) {
    std::vector<engine::Vec3> at;
    at.reserve(candidates.size());
    for (int i : candidates) at.push_back(At(view.pieces[i]));
    for (const auto& [direction, key] : kArrows) {
        const auto next = DirectionSearch::Nearest(At(view.pieces[from]), direction, at);
        if (next && candidates[*next] == to) return key;
    }
    return std::nullopt;
}

std::optional<Key> KeyHands::FirstStep(const BoardView& view, int from, int to) {
    // Without a chain every piece on the board is a place an arrow may lead to.
    std::vector<int> all;
    for (size_t i = 0; i < view.pieces.size(); ++i)
        if (!view.pieces[i].leaving) all.push_back(static_cast<int>(i));
    std::vector<engine::Vec3> at;
    for (int i : all) at.push_back(At(view.pieces[i]));
    // Breadth first over the pieces, each arrow a step; `firstKey` is the arrow each was first reached by.
    std::vector<std::optional<Key>> firstKey(view.pieces.size());
    std::vector<bool> seen(view.pieces.size(), false);
    std::deque<int> queue{from};
    seen[from] = true;
    while (!queue.empty()) {
        const int here = queue.front();
        queue.pop_front();
        for (const auto& [direction, key] : kArrows) {
            // The piece the cursor is on lies in no direction from itself.
            const auto next = DirectionSearch::Nearest(At(view.pieces[here]), direction, at);
            if (!next) continue;
            const int there = all[*next];
            if (seen[there]) continue;
            seen[there] = true;
            firstKey[there] = here == from ? key : firstKey[here];
            if (there == to) return firstKey[there];
            queue.push_back(there);
        }
    }
    return std::nullopt;
}
