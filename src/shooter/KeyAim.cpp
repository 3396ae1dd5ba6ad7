#include "shooter/KeyAim.h"

#include "board/BubbleShooterLogic.h"
#include "platform/Clock.h"
#include "shooter/Shooter.h"

#include <algorithm>
#include <cmath>

void KeyAim::Turn(int way) {
    _lean =
        std::clamp(_lean + static_cast<float>(way) * TURN_SPEED * _clock.deltaTime(), -MAX_LEAN, MAX_LEAN);
    _aiming = true;
    ShowLine();
}

void KeyAim::Shoot() {
    if (!shooter) return;
    // The first press shows the line; a press with a line shoots along it.
    if (!_aiming || shooter->dots().empty()) {
        _aiming = true;
        ShowLine();
        return;
    }
    shooter->Shoot();
}

void KeyAim::Update() {
    if (!shooter || !_aiming) return;
    const bool flying = shooter->animating();
    // The line comes back once the shot is over, and follows a board that moves under it.
    const bool landed = _wasFlying && !flying;
    _wasFlying = flying;
    const bool boardMoving = shooter->logic && shooter->logic->moving;
    if (landed || boardMoving) ShowLine();
}

void KeyAim::ShowLine() {
    if (!shooter) return;
    const float radians = _lean * engine::kDegToRad;
    const engine::Vec3 from = shooter->ScreenPosition();
    shooter->AimAt({from.x + std::sin(radians) * REACH, from.y + std::cos(radians) * REACH, 0});
}
