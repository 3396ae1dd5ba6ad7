/*
 * Turns a touch, or a point given by AimAt, into a dotted flight line and then into a shot. Aim
 * redraws the line by running a simulated flight with the same force Fire later applies, so line
 * and shot agree. The dots double as the permission to shoot: with none, Fire refuses. _animating
 * splits the work of Update: while a shot flies only its end is watched, otherwise touches are
 * read. HitBubble serves both flights, ending the line in a preview and telling the board in a
 * real shot.
 */
#include "shooter/Shooter.h"

#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/physics/FlightPreview.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

void Shooter::Start() {
    _initialPos = node().position();
    ResetToInitialPosition();
}

void Shooter::OnDestroy() {
    ClearAllDots();
}

void Shooter::Update() {
    if (_animating)
        ProcessAnimation();
    else
        ProcessTouch();
}

void Shooter::ProcessTouch() {
    const engine::Vec3 previousTouch = _currentTouchPos;
    const bool wasDragging = _dragging;
    const engine::Input& input = app().input();
    // Dragging means exactly one touch, so a second finger ends the drag just as lifting the first
    // does.
    _dragging = input.touchCount() == 1;
    // A touch that lands while the board is paused is meant for what paused it (the start dialog,
    // the pause screen): it aims nothing, even once the board goes on under it.
    if (!_dragging) _touchWhilePaused = false;
    // Reads the pause state of the previous frame, before the next line renews it, so a touch that
    // itself ends the pause still counts as made during it.
    if (_dragging && !wasDragging) _touchWhilePaused = _boardWasPaused;
    _boardWasPaused = logic && logic->paused;
    if (_dragging) {
        const engine::Vec3 touch = input.mousePosition();
        _currentTouchPos = {touch.x, touch.y, 0};
    } else {
        if (!wasDragging) return;
        Fire();
    }
    // The release is handled above, so a shot aimed before the board paused still goes.
    if (!_dragging || (logic && logic->paused) || _touchWhilePaused) return;
    const bool boardMoving = logic && logic->moving;
    // A move of one pixel gives 1 and redraws the line; half a pixel both ways gives 0.5 and does
    // not. A moving board changes what the line hits, so then it is redrawn regardless.
    if (!boardMoving && engine::Vec3::SqrDistance(previousTouch, _currentTouchPos) <= STILL_TOUCH_SQR) return;
    Aim();
}

void Shooter::AimAt(engine::Vec3 screenPoint) {
    if (_animating || (logic && logic->paused)) return;
    _currentTouchPos = {screenPoint.x, screenPoint.y, 0};
    Aim();
}

bool Shooter::Shoot() {
    if (_animating || (logic && logic->paused)) return false;
    return Fire();
}

void Shooter::Aim() {
    _initialPos = node().position();
    if (!cam) return;
    _shooterScreenPos = cam->WorldToScreenPoint(_initialPos);
    _shooterScreenPos.z = 0;
    // The old line goes before the height test, so drawing the finger back down cancels the shot.
    // With the launch point at y 200, a touch at 240 leaves no line and one at 241 draws it.
    ClearAllDots();
    if (_currentTouchPos.y > _shooterScreenPos.y + AIM_HEIGHT) DrawAllDotsTrajectory();
}

engine::Vec3 Shooter::LaunchForce() const {
    // Towards the finger as the player sees it: the camera shows world x growing to the right.
    return (_currentTouchPos - _shooterScreenPos).Normalized() * LAUNCH_FORCE;
}

bool Shooter::Fire() {
    if (_dots.empty()) return false;
    // The force is worked out from _currentTouchPos, so it must be applied before that is cleared
    // below.
    if (rigibody) rigibody->AddForce(LaunchForce());
    ClearAllDots();
    _currentTouchPos = {};
    _animating = true;
    if (logic) logic->DecreaseCounter();
    return true;
}

void Shooter::DrawAllDotsTrajectory() {
    if (!rigibody) return;
    _drawingTragectory = true;
    engine::FlightPreview flight(app().physics(), *rigibody);
    _preview = &flight;
    flight.AddForce(LaunchForce());
    // The line ends at a hit, on falling back to launch height, or after 1000 steps of 0.02, which
    // is 20 seconds of flight.
    for (int step = 0; step < MAX_PREVIEW_STEPS; ++step) {
        flight.Simulate(PREVIEW_STEP);
        if (!_drawingTragectory) break;
        CreateDot(DOT_SIZE);
        if (!_drawingTragectory) break;
        if (flight.position().y <= _initialPos.y) break;
    }
    // The preview lives on this function's stack, so the pointer must be cleared before returning;
    // ProjectilePosition would otherwise read a dead object.
    _preview = nullptr;
    _drawingTragectory = false;
    ResetToInitialPosition();
}

engine::Vec3 Shooter::ProjectilePosition() const {
    if (_preview) return _preview->position();
    return rigibody ? rigibody->position() : node().position();
}

void Shooter::CreateDot(float size) {
    CreateDot(size, ProjectilePosition());
}

void Shooter::CreateDot(float size, engine::Vec3 at) {
    // Without a template or a board no dot is made, and so no shot can be fired either.
    if (!bubbleGhostTemplate || !logic) return;
    engine::Node& dot = app().sceneGraph().Instantiate(*bubbleGhostTemplate, &logic->node());
    dot.SetPosition(at);
    dot.SetLocalScale({size, size, size});
    _dots.emplace_back(dot);
}

void Shooter::ClearAllDots() {
    for (const auto& dot : _dots)
        if (dot) dot->Destroy();
    _dots = {};
}

void Shooter::ResetToInitialPosition() {
    if (!rigibody) {
        node().SetPosition(_initialPos);
        return;
    }
    rigibody->SetVelocity({});
    rigibody->SetAngularVelocity(0);
    rigibody->MovePosition(_initialPos);
    // At rest the projectile sleeps, so gravity cannot pull it off the launch position; the launch
    // force wakes it.
    rigibody->Sleep();
}

void Shooter::ProcessAnimation() {
    // Strictly below: a shot starts at the launch height itself and must not count as over there.
    if (_initialPos.y > node().position().y) {
        ResetToInitialPosition();
        _animating = false;
    }
}

// A hit while neither a preview nor a shot is running is ignored. In a preview the board is not
// told, so aiming changes nothing on it.
void Shooter::HitBubble(Bubble& bubble, std::optional<engine::Vec3> contact) {
    if (_drawingTragectory) {
        _drawingTragectory = false;
        if (contact)
            CreateDot(DOT_SIZE, {contact->x, contact->y, ProjectilePosition().z});
        else
            CreateDot(DOT_SIZE);
    } else if (_animating) {
        if (logic) logic->HitBubble(bubble);
    }
}

void Shooter::ScrollTo(bool top) {
    _initialPos = top ? topPos : bottomPos;
    // In flight only the position changes; a full reset would stop the projectile and put it to
    // sleep in mid-shot.
    if (_animating)
        node().SetPosition(_initialPos);
    else
        ResetToInitialPosition();
}

void Shooter::EnableShootingMode() {
    _animating = false;
}

void Shooter::SetNewColourAtRandom() {
    ShowColour(engine::Random::Range(0, RANDOM_COLOURS));
}

void Shooter::SetAsWild() {
    ShowColour(BubbleShooterLogic::WILD_COLOUR);
}

void Shooter::SetAsBomb() {
    ShowColour(BubbleShooterLogic::BOMB_COLOUR);
}

void Shooter::ShowColour(int colourId) {
    // The id is stored before the look is checked, so it holds even when the old sprite has to
    // stay.
    colour = colourId;
    auto* look = GetComponent<engine::SpriteRenderer>();
    if (!look) return;
    if (colour < 0 || colour >= static_cast<int>(BubbleColours.size()) || !BubbleColours[colour]) {
        engine::Log::Error("Shooter: no look for colour " + std::to_string(colour));
        return;
    }
    look->sprite = BubbleColours[colour];
}

engine::Vec3 Shooter::ScreenPosition() const {
    if (!cam) return {};
    // In flight the launch position is used, so the answer does not follow the moving projectile.
    const engine::Vec3 at = cam->WorldToScreenPoint(_animating ? _initialPos : node().position());
    return {at.x, at.y, 0};
}
