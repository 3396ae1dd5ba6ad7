#include "board/MovesWarning.h"

#include "board/BubbleShooterLogic.h"
#include "platform/Clock.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void MovesWarning::Update() {
    // A won level is no warning, however few moves it was won with.
    _warning = board && board->initialised() && !board->won() && board->movesLeft() <= WARN_AT;
    if (auto* label = GetComponent<engine::Text>()) label->color = _warning ? warningColour : normalColour;
    // The pulse runs on game time, so it rests while the game is paused; it stops once the level is over.
    float scale = 1;
    if (_warning && !board->failed()) {
        const double turn = _clock.time() / PULSE_SECONDS;
        scale += PULSE_GROWTH * static_cast<float>(std::max(0.0, std::sin(turn * 2 * std::numbers::pi)));
    }
    node().SetLocalScale({scale, scale, 1});
}
