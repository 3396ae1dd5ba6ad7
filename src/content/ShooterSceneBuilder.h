#pragma once

namespace engine {
class Application;
class Node;
class Scene;
} // namespace engine

class BubbleShooterLogic;
class CameraBubbleShooter;
class GameAssets;

// The aim-and-shoot mode: the game scene around the shooting catalogue's tall board, with the board
// reading no drags, the camera gliding between the board's two ends and the projectile at the bottom.
class ShooterSceneBuilder {
public:
    static constexpr const char* kName = "shooter";
    static constexpr int kBuildIndex = 3;
    // Half the visible height: the view holds the board's nine columns with room on both sides.
    static constexpr float kCameraSize = 520.0f;
    // The projectile flies through pieces and walls alike and takes the pieces it touches; its reach
    // is wider than its picture, so a shot sweeps a lane about two pieces wide.
    static constexpr float kProjectileRadius = 34.0f;
    static constexpr float kProjectileMass = 0.45f;
    // Falling faster than the world's gravity makes a shot come back in about two seconds.
    static constexpr float kProjectileGravityScale = 1.5f;

    ShooterSceneBuilder(engine::Application& app, GameAssets& assets) : _app(app), _assets(assets) {}
    void Build(engine::Scene& scene);

private:
    BubbleShooterLogic& SetUpBoard(engine::Scene& scene);
    CameraBubbleShooter& SetUpCamera(engine::Scene& scene);
    void SetUpHud(engine::Scene& scene, BubbleShooterLogic& board);
    void BuildProjectile(engine::Scene& scene, BubbleShooterLogic& board, CameraBubbleShooter& glide);

    engine::Application& _app;
    GameAssets& _assets;
};
