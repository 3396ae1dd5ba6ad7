#pragma once

#include "board/ChainLine.h"
#include "platform/FrameTask.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <optional>
#include <vector>

class Bubble;
class BubbleShooterLogic;

// Reads the pointer into a chain: which pieces join it, the line drawn through them, the blast area
// a long chain arms, and the flash of a piece that cannot be taken.
class ChainSelector {
public:
    explicit ChainSelector(BubbleShooterLogic& board) : _board(board) {}

    void DetectTouch();
    // A piece under the pointer or the keys' cursor: a selectable one is hit, another flashes.
    void OfferPiece(Bubble& piece);
    void HitBubble(Bubble& bubble);
    // `from`: the member, in pick order, that the piece at `pos` joined from; none for the first.
    void AddPointToSelectionLine(engine::Vec3 pos, std::optional<size_t> from);
    void ClearSelectionLine();
    bool InChain(const Bubble& b) const;

    bool dragging() const { return _dragging; }
    const std::vector<engine::Ref<Bubble>>& line() const { return _draggingLine; }
    std::vector<engine::Ref<Bubble>>& line() { return _draggingLine; }
    // The pieces the armed blast would take.
    std::vector<engine::Ref<Bubble>>& blastArea() { return _toExplode; }
    const ChainLine& chainLine() const { return _chainLine; }

private:
    void CheckForNearestbubbleTouch();
    void StartLine(Bubble& bubble);
    // The member, in pick order, that `bubble` joins the chain from, once it has joined; none when
    // it touches no member.
    std::optional<size_t> ExtendLine(Bubble& bubble);
    // Any member it touches lets it join; the line draws it from the newest of them, where the
    // finger most likely came from.
    std::optional<size_t> NewestMemberTouching(const Bubble& bubble) const;
    // The word and sound of a chain that has just grown long enough for a blast.
    void AnnounceBlast(int length, engine::Vec3 at) const;
    void MarkBlastArea(int length, engine::Vec3 at);
    engine::FrameTask FeedbackWrongBubblePicked(engine::Ref<Bubble> b);

    BubbleShooterLogic& _board;
    bool _dragging = false;
    engine::Vec3 _lastMousePosition{};
    std::vector<engine::Ref<Bubble>> _draggingLine;
    std::vector<engine::Ref<Bubble>> _toExplode;
    std::optional<engine::TaskHandle> _wrongFeedbackRoutine;
    ChainLine _chainLine;
};
