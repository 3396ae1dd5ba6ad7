/*
 * Polls the pointer and turns a press, drag and release into a chain of bubbles. While the button
 * is held, the piece under the pointer goes through OfferPiece, which passes a selectable one to
 * HitBubble and makes any other flash red. HitBubble starts or extends _draggingLine, then adds a
 * point to _chainLine and refreshes the panel. Both lists grow by one per accepted piece, so an
 * index into the chain also names its point on the line. Releasing the button hands the chain to
 * the board's resolution task.
 */
#include "board/ChainSelector.h"

#include "board/BoardSounds.h"
#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "feedback/FeedbackManager.h"
#include "platform/Application.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "ui/ScreenTexts.h"

#include <algorithm>

using tessel::SoundClipId;

namespace {

constexpr float kIndicatorDepth = 98.0f;
// Far enough to cross the whole world from the camera.
constexpr float kPickRayLength = 10000.0f;
// The blast-area indicator is a flat disc; its depth scale only keeps it from being culled.
constexpr float kIndicatorDepthScale = 100.0f;
// A refused piece flashes red this many times, on and off this long each.
constexpr int kRefusedFlashes = 2;
constexpr float kRefusedFlash = 0.25f;
// The confirming sound's pitch argument for a blast and for a mega blast.
constexpr float kBlastConfirmPitch = 0;
constexpr float kMegaBlastConfirmPitch = 1;

} // namespace

// Works on the change between the last held state and the present one. The early return leaves
// _dragging untouched, so a button let go while the board takes no moves still counts as a release
// at the next call that gets past it.
void ChainSelector::DetectTouch() {
    if (!_board.TakesMoves()) return;
    const bool wasHeld = _dragging;
    _dragging = _board.app().input().GetMouseButton();
    if (_dragging) {
        // Only the first poll of a press starts a chain; later polls of the same press add to it.
        if (!wasHeld) _board.StartChain();
        _lastMousePosition = _board.app().input().mousePosition();
        CheckForNearestbubbleTouch();
    } else if (wasHeld) {
        _board.StartTask(_board._resolution.ProcessDragLine());
    }
}

bool ChainSelector::InChain(const Bubble& b) const {
    return std::any_of(_draggingLine.begin(), _draggingLine.end(),
                       [&](const auto& r) { return r.Refers(b); });
}

void ChainSelector::CheckForNearestbubbleTouch() {
    engine::Camera* camera = engine::Camera::main(_board.app());
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(_lastMousePosition);
    const auto hit = _board.app().physics().Raycast(ray.origin, ray.direction, kPickRayLength,
                                                    engine::Layers::MaskOf(Bubble::kLayer));
    // A pointer over empty space is no refusal: nothing flashes and the chain stays as it is.
    if (!hit || !hit->node) return;
    if (auto* piece = hit->node->GetComponent<Bubble>()) OfferPiece(*piece);
}

void ChainSelector::OfferPiece(Bubble& piece) {
    if (piece.isSelectable) {
        HitBubble(piece);
    } else if (!_wrongFeedbackRoutine) {
        // The handle doubles as a lock: while one refused piece is flashing, others are ignored,
        // so holding the pointer on a piece does not start a new flash at each poll.
        _wrongFeedbackRoutine = _board.StartTask(FeedbackWrongBubblePicked(engine::Ref<Bubble>(&piece)));
        // If the task ran to its end inside StartTask, its own reset came before this assignment.
        // Without this check the finished handle would stay set and no refused piece would flash
        // again.
        if (_wrongFeedbackRoutine->IsDone()) _wrongFeedbackRoutine.reset();
    }
}

void ChainSelector::HitBubble(Bubble& bubble) {
    // A piece held under the pointer is offered again at every poll, so members are turned away
    // here; otherwise one piece could fill the chain by itself.
    if (InChain(bubble) || bubble.IsDestroying()) return;
    std::optional<size_t> from;
    if (_draggingLine.empty()) {
        StartLine(bubble);
    } else {
        from = ExtendLine(bubble);
        // A piece that touches no member leaves chain, line and panel unchanged.
        if (!from) return;
    }
    BoardSounds::Vibrate();
    AddPointToSelectionLine(bubble.node().position(), from);
    _board._panels.UpdateBlastUI(static_cast<int>(_draggingLine.size()));
}

void ChainSelector::StartLine(Bubble& bubble) {
    _draggingLine.emplace_back(&bubble);
    bubble.Highlight(engine::Color::White());
    BoardSounds::PlayAt(SoundClipId::MARIMBA_NOTE, bubble.node().position(), BoardSounds::ChainNotePitch(1));
}

std::optional<size_t> ChainSelector::ExtendLine(Bubble& bubble) {
    const engine::Vec3 at = bubble.node().position();
    // Searched before the bubble is appended, so that it cannot be matched with itself.
    const std::optional<size_t> from = NewestMemberTouching(bubble);
    if (!from) return std::nullopt;
    bubble.Pop();
    bubble.Highlight(engine::Color::White());
    _draggingLine.emplace_back(&bubble);
    const int length = static_cast<int>(_draggingLine.size());
    AnnounceBlast(length, at);
    // From the blast length on, each further piece marks the area again around itself, whereas
    // AnnounceBlast speaks only at the exact lengths.
    if (length >= BubbleShooterLogic::BUBBLE_COUNT_TO_BLAST) MarkBlastArea(length, at);
    BoardSounds::PlayAt(SoundClipId::MARIMBA_NOTE, at, BoardSounds::ChainNotePitch(length));
    return from;
}

// Searches from the newest member back, passing over refs that have gone empty but still hold
// their place. The distance to rend() is one more than the forward index: in a chain of four with
// a match at index 2 it is 3, so 2 is returned.
std::optional<size_t> ChainSelector::NewestMemberTouching(const Bubble& bubble) const {
    const auto joined = std::find_if(_draggingLine.rbegin(), _draggingLine.rend(), [&](const auto& member) {
        return member && BubbleShooterLogic::Joins(*member, bubble);
    });
    if (joined == _draggingLine.rend()) return std::nullopt;
    return static_cast<size_t>(std::distance(joined, _draggingLine.rend()) - 1);
}

void ChainSelector::AnnounceBlast(int length, engine::Vec3 at) const {
    auto* feedback = FeedbackManager::Instance();
    if (length == BubbleShooterLogic::BUBBLE_COUNT_TO_BLAST) {
        BoardSounds::PlayAt(SoundClipId::BUTTON_CONFIRM, at, kBlastConfirmPitch);
        if (feedback) feedback->GenerateTextFeedback(ScreenTexts::kBlast, _board.blastFeedbackColor);
    } else if (length == BubbleShooterLogic::BUBBLE_COUNT_TO_MEGA_BLAST) {
        BoardSounds::PlayAt(SoundClipId::BUTTON_CONFIRM, at, kMegaBlastConfirmPitch);
        if (feedback) feedback->GenerateTextFeedback(ScreenTexts::kMegaBlast, _board.megaBlastFeedbackColor);
    }
}

void ChainSelector::MarkBlastArea(int length, engine::Vec3 at) {
    // The result is dereferenced unchecked, so the length must be one that has a blast size;
    // ExtendLine calls only from BUBBLE_COUNT_TO_BLAST up.
    const BoardRules::BlastSize& blast = *BoardRules::BlastFor(length);
    // This is already a square and is compared with a squared distance: a value of 4 would take
    // pieces up to and including 2 units away.
    const float radius = blast.radiusSq;
    const float s = blast.indicatorScale;
    // The area is rebuilt, not added to, because its centre moves to the newest piece.
    _toExplode.clear();
    for (const auto& p : _board.bubblesGrid)
        if (p && engine::Vec3::SqrDistance(p->node().position(), at) <= radius) _toExplode.push_back(p);
    if (engine::Node* sphere = _board._explosionSphere.get()) {
        if (!sphere->activeSelf()) sphere->SetActive(true);
        sphere->SetPosition({at.x, at.y, kIndicatorDepth});
        sphere->SetLocalScale({s, kIndicatorDepthScale, s});
    }
}

// The point is recorded even when there is no renderer to draw it. The whole line takes the colour
// of the chain's first piece.
void ChainSelector::AddPointToSelectionLine(engine::Vec3 pos, std::optional<size_t> from) {
    _chainLine.Add(pos, from);
    if (_board.selectionLine && !_draggingLine.empty() && _draggingLine.front())
        _chainLine.Show(*_board.selectionLine, _draggingLine.front()->GetColor());
}

// Clears the drawn line and the panel's count only; _draggingLine and _toExplode keep their
// contents.
void ChainSelector::ClearSelectionLine() {
    _chainLine.Clear();
    if (_board.selectionLine) _board.selectionLine->Clear();
    _board._panels.UpdateBlastUI(0);
}

// Two flashes of 0.25 s on and 0.25 s off take one second in all. The piece may be destroyed
// during a wait, so the ref is tested again each time before use.
engine::FrameTask ChainSelector::FeedbackWrongBubblePicked(engine::Ref<Bubble> b) {
    if (auto* feedback = FeedbackManager::Instance()) feedback->ShakeCamera(FeedbackType::Big);
    for (int flash = 0; flash < kRefusedFlashes; ++flash) {
        if (b) b->Highlight(engine::Color::Red());
        co_await engine::WaitForSeconds{kRefusedFlash};
        if (b) b->RemoveHighlight();
        co_await engine::WaitForSeconds{kRefusedFlash};
    }
    // Releases the lock that OfferPiece tests, so the next refused piece can flash.
    _wrongFeedbackRoutine.reset();
}
