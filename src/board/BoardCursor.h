#pragma once

#include "board/DirectionSearch.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <vector>

namespace engine {
class Input;
class Node;
class Text;
} // namespace engine

class Bubble;
class BubbleShooterLogic;

// The board by keys: a cursor that stands on a piece. The arrows move it to the nearest piece that
// way; holding the chain key starts a chain at it, and then each arrow adds the nearest piece that way
// which joins the chain; letting go pops the chain as lifting a finger does, and dropping it lets it
// go without a move. The game around the board says which key does what.
class BoardCursor : public engine::Component {
public:
    using Direction = DirectionSearch::Direction;

    explicit BoardCursor(const engine::Input& input) : _input(input) {}

    // Authored: the board, and the mark drawn round the piece the cursor is on.
    engine::Ref<BubbleShooterLogic> board;
    engine::Ref<engine::Node> marker;
    // The standing hint under the board: it names the keys while the cursor shows, the drag otherwise.
    engine::Ref<engine::Text> hint;

    void Move(Direction direction);
    void Hold();
    void Release();
    // Returns whether there was a chain to drop.
    bool Drop();
    // Puts the cursor on a piece without showing it, as a lesson or a test points at one.
    void PlaceOn(Bubble& piece);
    // A touch or a click takes the board back: the cursor hides until the next key.
    void Hide() { _shown = false; }

    bool holding() const { return _holding; }
    bool shown() const { return _shown; }
    // The piece the cursor is on, once the keys have put it on one.
    const engine::Ref<Bubble>& piece() const { return _piece; }
    // The piece an arrow would lead to now, the one it would add while a chain is held; null when none
    // lies that way.
    Bubble* Next(Direction direction) const;

protected:
    void Update() override;
    void LateUpdate() override;

private:
    // Puts the cursor on a piece when it stands on none: the one nearest to where it was, at first
    // the one nearest to the middle of the board.
    bool Settle();
    // The pieces an arrow may lead to: any piece on the board, or while a chain is held those that
    // join it.
    std::vector<Bubble*> Candidates() const;
    bool JoinsChain(const Bubble& piece) const;
    void PlaceMarker();
    void WordHint();

    const engine::Input& _input;
    engine::Ref<Bubble> _piece;
    engine::Vec3 _lastAt{};
    bool _everPlaced = false;
    bool _holding = false;
    bool _shown = false;
};
