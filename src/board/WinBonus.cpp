#include "board/WinBonus.h"

#include "audio/SoundManager.h"
#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "board/LevelWonPanel.h"
#include "feedback/ConfettiParticlesColorCustomizer.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "rules/BoardRules.h"

#include <algorithm>
#include <string>

namespace {

using tessel::SoundClipId;
using tessel::SoundManager;

// A burst pushes the pieces this near (squared) as a blast of this power does.
constexpr float kBurstReachSq = 9000.0f;
constexpr int kBurstPower = 5;
constexpr float kBurstReach = 5000.0f;
// The pops rise a semitone a move, an octave at most before they start again.
constexpr int kPitchSteps = 12;

} // namespace

void WinBonus::Play() {
    if (_playing || !board) return;
    _left = std::max(board->movesLeft(), 0);
    _turnedIn = 0;
    _step = _left > 0 ? std::min(STEP_SECONDS, MOST_SECONDS / _left) : 0;
    _nextAt = app().clock().time() + PAUSE_SECONDS;
    _playing = true;
    if (card) card->SetActive(false);
    ShowMovesLeft();
}

void WinBonus::Skip() {
    if (!_playing) return;
    _left = 0;
    ShowMovesLeft();
    // The card shows in a later frame, so the tap that skipped cannot also press one of its buttons.
    _nextAt = app().clock().time();
}

int WinBonus::ShownScore() const {
    if (!board) return 0;
    return board->score() - BoardRules::ScoreFor(0, _playing ? _left : 0);
}

void WinBonus::Update() {
    if (!_playing) return;
    const engine::Input& in = app().input();
    // Whatever chooses on the screens skips it: a tap, Enter or Space, a game controller's A.
    if (in.GetMouseButtonDown() || in.GetKeyDown(engine::Key::Enter) || in.GetKeyDown(engine::Key::Space) ||
        in.GetButtonDown(engine::PadButton::A)) {
        Skip();
        return;
    }
    const double now = app().clock().time();
    if (now < _nextAt) return;
    if (_left == 0) {
        Finish();
        return;
    }
    TurnInOne();
    _nextAt += _left > 0 ? _step : PAUSE_SECONDS;
}

void WinBonus::TurnInOne() {
    _left -= 1;
    _turnedIn += 1;
    ShowMovesLeft();
    Bubble* piece = NextPiece();
    if (!piece) return;
    const bool burst = _turnedIn % BURST_EVERY == 0 || _left == 0;
    if (burst) Burst(*piece);
    if (popTemplate) {
        engine::Node& confetti =
            app().sceneGraph().Instantiate(*popTemplate, piece->node().position(), nullptr);
        if (auto* customizer = confetti.GetComponentInChildren<ConfettiParticlesColorCustomizer>(true))
            customizer->SetColor(piece->GetColor());
    }
    board->PopForBonus(*piece, static_cast<float>(1 + (_turnedIn - 1) % kPitchSteps));
}

// The highest piece a drag could take: the pops run down the pile from the top, the same in every run.
Bubble* WinBonus::NextPiece() const {
    Bubble* best = nullptr;
    for (const auto& ref : board->pieces()) {
        Bubble* p = ref.get();
        if (!p || !p->isSelectable || p->IsBlast || p->IsDestroying()) continue;
        if (!best || p->node().position().y > best->node().position().y) best = p;
    }
    return best;
}

void WinBonus::Burst(const Bubble& piece) {
    const engine::Vec3 at = piece.node().position();
    if (burstTemplate) app().sceneGraph().Instantiate(*burstTemplate, at, nullptr);
    SoundManager::PlayAt(SoundClipId::EXPLOSION1, 0, at);
    for (const auto& ref : board->pieces()) {
        Bubble* p = ref.get();
        if (!p || p == &piece || p->IsDestroying() || !p->rigi) continue;
        if (engine::Vec3::SqrDistance(p->node().position(), at) >= kBurstReachSq) continue;
        p->rigi->AddExplosionForce(BoardRules::BlastPush(kBurstPower), at, kBurstReach, 0.0f);
    }
}

void WinBonus::ShowMovesLeft() {
    if (movesLabel) movesLabel->text = std::to_string(_left);
}

void WinBonus::Finish() {
    _playing = false;
    if (card) card->SetActive(true);
    if (board && board->wonPanel) board->wonPanel->Show(board->WinShown());
}
