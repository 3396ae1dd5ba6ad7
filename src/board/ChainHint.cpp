#include "board/ChainHint.h"

#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "platform/Application.h"
#include "ui/Popups.h"

#include <algorithm>
#include <cmath>

void ChainHint::Update() {
    if (!board || app().input().GetMouseButton() || !BoardWaitsForAMove()) {
        _idle = 0;
        Stop();
        return;
    }
    // Game time: a paused game does not count as idle.
    const float dt = app().clock().deltaTime();
    if (_pieces.empty()) {
        _idle += dt;
        if (_idle >= IDLE_SECONDS) {
            _pieces = board->FindHintChain();
            _phase = 0;
        }
        return;
    }
    // A piece pushed away or destroyed by the physics settling: look again later.
    if (std::any_of(_pieces.begin(), _pieces.end(), [](const auto& p) { return !p || p->IsDestroying(); })) {
        Stop();
        return;
    }
    Pulse(dt);
}

bool ChainHint::BoardWaitsForAMove() const {
    // The board's own flag covers the start dialog, a resolving move, the end and a paused game.
    if (!board->initialised() || board->paused) return false;
    const tessel::Popups* popups = tessel::Popups::instance(app());
    return !(popups && popups->isThereAnyPopupShown());
}

void ChainHint::Pulse(float dt) {
    _phase = std::fmod(_phase + dt, PULSE_SECONDS);
    const bool lit = _phase < PULSE_SECONDS / 2;
    if (lit == _lit) return;
    _lit = lit;
    for (const auto& p : _pieces) {
        if (lit)
            p->Highlight(engine::Color::White());
        else
            p->RemoveHighlight();
    }
}

void ChainHint::Stop() {
    if (_lit && board) {
        // A touch that starts a chain on a hinted piece keeps that piece's own highlight.
        const auto& chain = board->chain();
        for (const auto& p : _pieces) {
            const bool inChain =
                std::any_of(chain.begin(), chain.end(), [&](const auto& c) { return c.raw() == p.raw(); });
            if (p && !inChain) p->RemoveHighlight();
        }
    }
    _pieces.clear();
    _lit = false;
}
