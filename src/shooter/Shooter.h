#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <optional>
#include <vector>

namespace engine {
class Camera;
class FlightPreview;
class Node;
class Rigidbody;
struct Sprite;
struct Template;
} // namespace engine

class Bubble;
class BubbleShooterLogic;

// The aim-and-shoot controller: the player drags above the resting projectile to aim, a dotted line
// shows its flight, and lifting the finger fires it into the board.
class Shooter : public engine::Component {
public:
    static constexpr float LAUNCH_FORCE = 40000.0f;
    static constexpr float PREVIEW_STEP = 0.02f;
    static constexpr int MAX_PREVIEW_STEPS = 1000;
    // Pixels the finger must be above the launch position on the screen for a shot to be aimed.
    static constexpr float AIM_HEIGHT = 40.0f;
    // Squared pixels a finger may drift before the line is worked out again.
    static constexpr float STILL_TOUCH_SQR = 0.5f;
    static constexpr float DOT_SIZE = 0.1f;
    // SetNewColourAtRandom draws colour ids 0 up to this.
    static constexpr int RANDOM_COLOURS = 4;
    static constexpr engine::Vec3 bottomPos{-180, -1530, 5};
    static constexpr engine::Vec3 topPos{-180, -874, 5};

    // Authored references
    engine::Ref<engine::Camera> cam;
    const engine::Template* bubbleGhostTemplate = nullptr;
    engine::Ref<BubbleShooterLogic> logic;
    // The projectile's look per colour id; 0 to 3, 6 and 7 are used.
    std::vector<const engine::Sprite*> BubbleColours;
    engine::Ref<engine::Rigidbody> rigibody;

    int colour = 0;

    void ScrollTo(bool top);
    // `contact`: where the projectile touched the piece, for the aiming line's last dot; without it
    // the dot goes where the projectile stands.
    void HitBubble(Bubble& bubble, std::optional<engine::Vec3> contact = std::nullopt);
    void ResetToInitialPosition();
    // Aiming without a finger (the keys): the line towards a point on the screen, and the shot along
    // it. Neither does anything while a shot flies or the board takes no move; a shot needs a line.
    void AimAt(engine::Vec3 screenPoint);
    bool Shoot();
    // Where the projectile rests, on the screen.
    engine::Vec3 ScreenPosition() const;
    void SetNewColourAtRandom();
    void EnableShootingMode();
    void SetAsWild();
    void SetAsBomb();

    // What the state dump, the content and tests read.
    bool animating() const { return _animating; }
    bool drawingTrajectory() const { return _drawingTragectory; }
    engine::Vec3 initialPos() const { return _initialPos; }
    const std::vector<engine::Ref<engine::Node>>& dots() const { return _dots; }
    // The projectile's position: the previewed one while the line is being worked out.
    engine::Vec3 ProjectilePosition() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ProcessAnimation();
    void ProcessTouch();
    bool Fire();
    // Draws the line towards the touch from where the projectile rests.
    void Aim();
    void DrawAllDotsTrajectory();
    void CreateDot(float size);
    void CreateDot(float size, engine::Vec3 at);
    void ClearAllDots();
    engine::Vec3 LaunchForce() const;
    void ShowColour(int colourId);

    engine::Vec3 _currentTouchPos{};
    bool _dragging = false;
    engine::Vec3 _shooterScreenPos{};
    bool _drawingTragectory = false;
    engine::Vec3 _initialPos{};
    std::vector<engine::Ref<engine::Node>> _dots;
    bool _animating = false;
    bool _boardWasPaused = false;
    bool _touchWhilePaused = false;
    // The flight being previewed, only inside DrawAllDotsTrajectory.
    engine::FlightPreview* _preview = nullptr;
};
