#include "content/ShootingRules.h"

#include "audio/SoundManager.h"
#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "shooter/CameraBubbleShooter.h"
#include "shooter/Shooter.h"

#include <algorithm>
#include <cmath>
#include <limits>

void ShootingRules::Start() {
    if (shooter) DrawColourOnTheBoard();
}

void ShootingRules::DrawColourOnTheBoard() {
    // A colour no piece has any more would be a wasted shot: draw again until one that a piece has.
    bool anyOnTheBoard = false;
    for (int colour = 0; colour < Shooter::RANDOM_COLOURS; ++colour)
        anyOnTheBoard = anyOnTheBoard || ColourOnTheBoard(colour);
    do {
        shooter->SetNewColourAtRandom();
    } while (anyOnTheBoard && !ColourOnTheBoard(shooter->colour));
}

bool ShootingRules::ColourOnTheBoard(int colourId) const {
    return std::any_of(board->pieces().begin(), board->pieces().end(), [colourId](const auto& p) {
        return p && p->isSelectable && !p->IsDestroying() && p->colourId() == colourId;
    });
}

bool ShootingRules::Takes(const Bubble& piece) const {
    if (piece.IsDestroying()) return false;
    switch (shooter->colour) {
    case BubbleShooterLogic::BOMB_COLOUR:
        return true;
    case BubbleShooterLogic::WILD_COLOUR:
        return piece.isSelectable;
    default:
        return piece.isSelectable && piece.colourId() == shooter->colour;
    }
}

void ShootingRules::OnCollisionEnter(const engine::Collision& collision) {
    if (!shooter || !board) return;
    if (Bubble* piece = collision.other.node().GetComponent<Bubble>()) Meets(*piece, collision.point);
}

void ShootingRules::Meets(Bubble& piece, engine::Vec3 contact) {
    // The shot stops at the first piece it meets, so the line stops there too.
    if (shooter->drawingTrajectory()) {
        shooter->HitBubble(piece, contact);
        return;
    }
    // A shot fired from a line aimed before the board paused flies, but takes nothing.
    if (!shooter->animating() || board->paused || _landed) return;
    BeginShot();
    _landed = true;
    if (!Takes(piece)) {
        // Nothing of its colour where it landed: it bounces off and falls back, and says so.
        tessel::SoundManager::Play(tessel::SoundClipId::BUTTON_CLICK, 0, false);
        return;
    }
    if (shooter->colour == BubbleShooterLogic::BOMB_COLOUR) {
        BombAt(piece);
    } else {
        shooter->HitBubble(piece);
        JoinGroupOfChain();
    }
    // The group goes while the projectile falls back.
    EndShot();
}

void ShootingRules::JoinGroupOfChain() {
    // The shot takes the whole group of touching pieces around what it hit, each joining by the
    // board's own rule, as a finger dragged across the group would.
    const auto inChain = [this](const Bubble& b) {
        return std::any_of(board->chain().begin(), board->chain().end(),
                           [&](const auto& m) { return m.get() == &b; });
    };
    for (bool grew = !board->chain().empty(); grew;) {
        grew = false;
        for (const auto& p : std::vector(board->pieces())) {
            if (!p || !p->isSelectable || inChain(*p)) continue;
            const bool touches =
                std::any_of(board->chain().begin(), board->chain().end(),
                            [&](const auto& m) { return m && BubbleShooterLogic::Joins(*m, *p); });
            if (!touches) continue;
            board->HitBubble(*p);
            grew = grew || inChain(*p);
        }
    }
}

void ShootingRules::BombAt(const Bubble& piece) {
    if (_bombWentOff) return;
    _bombWentOff = true;
    const engine::Vec3 at = piece.node().position();
    if (board->finalBoomParticlesTemplate)
        app().sceneGraph().Instantiate(*board->finalBoomParticlesTemplate, at, nullptr);
    board->OnBlastDestroyed(at, BOMB_POWER);
}

void ShootingRules::LateUpdate() {
    if (!shooter || !board) return;
    if (shooter->animating()) {
        if (!_landed) BeginShot();
        if (SettledInThePile()) {
            // Held up by the pile, the shot would never fall back: it is over, and the ball reloads.
            shooter->ResetToInitialPosition();
            shooter->EnableShootingMode();
        }
        FollowTheShot();
        return;
    }
    if (_inFlight) EndShot();
    _landed = false;
    _stillSeconds = 0;
    if (_resolving && !board->resolving()) {
        _resolving = false;
        DrawNextColour();
    }
    FollowTheBoard();
}

void ShootingRules::BeginShot() {
    if (_inFlight) return;
    _inFlight = true;
    _bombWentOff = false;
    board->StartChain();
}

void ShootingRules::EndShot() {
    _inFlight = false;
    _chainLength = board->chain().size();
    board->ReleaseChain();
    _resolving = true;
}

void ShootingRules::DrawNextColour() {
    if (_chainLength >= static_cast<size_t>(BubbleShooterLogic::BUBBLE_COUNT_TO_MEGA_BLAST))
        shooter->SetAsBomb();
    else if (_chainLength >= static_cast<size_t>(BubbleShooterLogic::BUBBLE_COUNT_TO_BLAST))
        shooter->SetAsWild();
    else
        DrawColourOnTheBoard();
}

float ShootingRules::LowestPiece() const {
    float lowest = std::numeric_limits<float>::infinity();
    for (const auto& p : board->pieces())
        if (p) lowest = std::min(lowest, p->node().position().y);
    return lowest;
}

bool ShootingRules::SettledInThePile() {
    if (!shooter->rigibody) return false;
    const bool still = shooter->rigibody->velocity().SqrMagnitude() < SETTLED_SPEED * SETTLED_SPEED;
    _stillSeconds = still ? _stillSeconds + app().clock().deltaTime() : 0;
    return _stillSeconds >= SETTLED_SECONDS;
}

bool ShootingRules::LaunchAtTop() const {
    return shooter->initialPos().y == Shooter::topPos.y;
}

void ShootingRules::FollowTheShot() {
    if (!glide || LaunchAtTop() || !shooter->rigibody) return;
    // Up as soon as the shot will climb out of the lower view, and back down a glide's length
    // before it falls back to the launch position, so that the camera is there when it arrives.
    const engine::Rigidbody& body = *shooter->rigibody;
    const float fall = -app().physics().gravity().y * body.gravityScale();
    if (!(fall > 0)) return;
    const float y = body.position().y, climb = body.velocity().y;
    const float apex = climb > 0 ? y + climb * climb / (2 * fall) : y;
    const float above = std::max(y - shooter->initialPos().y, 0.0f);
    const float timeToLaunch = (climb + std::sqrt(climb * climb + 2 * fall * above)) / fall;
    const bool top = apex > FOLLOW_UP_HEIGHT && timeToLaunch > CameraBubbleShooter::GLIDE_SECONDS;
    if (top != glide->scrollTop) glide->ScrollTo(top);
}

void ShootingRules::FollowTheBoard() {
    if (!glide) return;
    // After a shot the view goes back to the launch position, wherever the shot took it.
    if (glide->scrollTop != LaunchAtTop()) glide->ScrollTo(LaunchAtTop());
    // Only a projectile at rest moves with the view, and not under an aiming finger.
    if (_resolving || app().input().GetMouseButton()) return;
    // Up once the lower end is clear with room to spare, down only for a piece below the launch
    // position, so that a piece pushed about near the line does not send the view back and forth.
    const float lowest = LowestPiece();
    const bool top =
        LaunchAtTop() ? lowest >= Shooter::topPos.y : lowest >= Shooter::topPos.y + LOWER_END_CLEARANCE;
    if (top == LaunchAtTop()) return;
    glide->ScrollTo(top);
    shooter->ScrollTo(top);
}
