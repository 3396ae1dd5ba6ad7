/*
 * Lets keys play the board: a cursor stands on one piece, moves to neighbours by direction and,
 * while held, offers the pieces it reaches to the board's chain. Hold starts a chain, Move extends
 * it, and Release or Drop ends it. Settle finds the cursor a new piece whenever its own is gone,
 * searching from the last place it stood, which is why each change of piece also records
 * `_lastAt`.
 */
#include "board/BoardCursor.h"

#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/ui/Text.h"
#include "ui/ScreenTexts.h"

#include <algorithm>
#include <limits>

namespace {

// The mark sits just in front of the pieces and a little wider than one.
constexpr float kMarkerDepthOffset = -2.0f;
constexpr float kMarkerScale = 1.3f;

bool OnBoard(const Bubble& piece) {
    return !piece.IsDestroying();
}

} // namespace

void BoardCursor::Update() {
    // A click or a touch takes over; a chain held by keys is let go rather than mixed with a drag.
    if (_input.GetMouseButtonDown()) {
        // Dropped, not released, so the press does not pop the chain the keys had built.
        Drop();
        Hide();
    }
}

void BoardCursor::LateUpdate() {
    // Before the cursor has first been placed an empty `_piece` is left alone; afterwards it means
    // the piece is gone. Settling comes before PlaceMarker so that the mark jumps to the new piece
    // in the same frame.
    if (board && board->initialised() && (_piece ? _piece->IsDestroying() : _everPlaced)) Settle();
    PlaceMarker();
    WordHint();
}

void BoardCursor::WordHint() {
    if (hint) hint->text = _shown ? ScreenTexts::kKeysHint : ScreenTexts::kDragHint;
}

void BoardCursor::PlaceMarker() {
    if (!marker) return;
    const bool inPlay = board && board->initialised() && !board->won() && !board->failed();
    const bool show = _shown && inPlay && _piece && !_piece->IsDestroying();
    if (marker->activeSelf() != show) marker->SetActive(show);
    if (!show) return;
    const engine::Vec3 at = _piece->node().position();
    // Follows a piece that is still moving, so that a later search starts from where it was last
    // seen.
    _lastAt = at;
    marker->SetPosition({at.x, at.y, at.z + kMarkerDepthOffset});
    const float size = BubbleShooterLogic::BUBBLE_SPACING * kMarkerScale;
    marker->SetLocalScale({size, size, 1});
}

// True when the cursor stands on a piece that is not being destroyed, which callers rely on before
// they dereference `_piece`. With no piece to stand on it returns false, and a later call tries
// again.
bool BoardCursor::Settle() {
    if (_piece && !_piece->IsDestroying()) return true;
    if (!board) return false;
    engine::Vec3 from = _lastAt;
    if (!_everPlaced) {
        // The middle of what the board holds.
        engine::Vec3 sum{};
        int count = 0;
        for (const auto& p : board->pieces())
            if (p && OnBoard(*p)) {
                sum += p->node().position();
                ++count;
            }
        if (count == 0) return false;
        // The mean is just a starting point for the search below: pieces at x 0, 10 and 50 on one
        // row give 20, and the cursor lands on the one at 10.
        from = sum / static_cast<float>(count);
    }
    Bubble* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& p : board->pieces()) {
        if (!p || !OnBoard(*p)) continue;
        // Depth is left out, and the square root is not needed to compare distances.
        const engine::Vec3 offset = p->node().position() - from;
        const float d = offset.x * offset.x + offset.y * offset.y;
        if (d < best) {
            best = d;
            nearest = p.get();
        }
    }
    _piece = engine::Ref<Bubble>(nearest);
    if (!nearest) return false;
    _everPlaced = true;
    _lastAt = nearest->node().position();
    return true;
}

// Joining any link is enough, not just the newest one, so the chain can grow from its middle.
// Reads `board` without a test; Candidates makes that test first.
bool BoardCursor::JoinsChain(const Bubble& piece) const {
    if (!piece.isSelectable || !OnBoard(piece)) return false;
    const auto& chain = board->chain();
    if (std::any_of(chain.begin(), chain.end(), [&](const auto& m) { return m.Refers(piece); })) return false;
    return std::any_of(chain.begin(), chain.end(),
                       [&](const auto& m) { return m && BubbleShooterLogic::Joins(*m, piece); });
}

std::vector<Bubble*> BoardCursor::Candidates() const {
    std::vector<Bubble*> candidates;
    if (!board) return candidates;
    const bool joining = _holding && !board->chain().empty();
    for (const auto& p : board->pieces())
        if (p && p != _piece && OnBoard(*p) && (!joining || JoinsChain(*p))) candidates.push_back(p.get());
    return candidates;
}

// `at` runs parallel to `candidates`, so the index found in one picks the piece in the other. Null
// when nothing lies that way, and the cursor then stays put.
Bubble* BoardCursor::Next(Direction direction) const {
    if (!_piece) return nullptr;
    const std::vector<Bubble*> candidates = Candidates();
    std::vector<engine::Vec3> at;
    at.reserve(candidates.size());
    for (const Bubble* p : candidates) at.push_back(p->node().position());
    const auto index = DirectionSearch::Nearest(_piece->node().position(), direction, at);
    return index ? candidates[*index] : nullptr;
}

void BoardCursor::Move(Direction direction) {
    // The first key only shows where the cursor stands.
    const bool wasShown = _shown;
    _shown = true;
    // Hidden until now: the key is used up by showing the cursor, without a step.
    if (!wasShown && Settle()) return;
    if (!Settle()) return;
    Bubble* next = Next(direction);
    if (!next) return;
    _piece = engine::Ref<Bubble>(next);
    _lastAt = next->node().position();
    if (_holding && board && board->TakesMoves()) board->OfferPiece(*next);
}

void BoardCursor::PlaceOn(Bubble& piece) {
    _piece = engine::Ref<Bubble>(&piece);
    _everPlaced = true;
    _lastAt = piece.node().position();
}

void BoardCursor::Hold() {
    _shown = true;
    // Settle stands last so that the cursor is not moved for a board that takes no moves. Its
    // success makes the dereference of `_piece` below valid.
    if (_holding || !board || !board->TakesMoves() || !Settle()) return;
    _holding = true;
    // The chain has to be started before the piece under the cursor is offered as its first link.
    board->StartChain();
    board->OfferPiece(*_piece);
}

void BoardCursor::Release() {
    if (!_holding) return;
    _holding = false;
    if (board) board->PopChain();
}

// Ends the hold through DropChain where Release uses PopChain; the result tells whether there was
// a hold to end.
bool BoardCursor::Drop() {
    if (!_holding) return false;
    _holding = false;
    if (board) board->DropChain();
    return true;
}
