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
    // The projectile is solid: it banks off the walls and the ceiling and stops at the first piece it
    // meets, so its body is its picture.
    static constexpr float kProjectileRadius = 23.0f;
    static constexpr float kProjectileMass = 0.45f;
    // Nearly all of a shot's speed survives a bank off a wall.
    static constexpr float kProjectileBounce = 0.9f;
    // Lighter than the world's gravity, so a shot flies in a long curve that reaches the ceiling and,
    // banked off a wall at half a right angle, the middle of a full pile.
    static constexpr float kProjectileGravityScale = 0.8f;

    ShooterSceneBuilder(engine::Application& app, GameAssets& assets) : _app(app), _assets(assets) {}
    void Build(engine::Scene& scene);

private:
    BubbleShooterLogic& SetUpBoard(engine::Scene& scene);
    CameraBubbleShooter& SetUpCamera(engine::Scene& scene);
    void SetUpHud(engine::Scene& scene, BubbleShooterLogic& board);
    void FitView(engine::Scene& scene, BubbleShooterLogic& board, CameraBubbleShooter& glide);
    void BuildProjectile(engine::Scene& scene, BubbleShooterLogic& board, CameraBubbleShooter& glide);

    engine::Application& _app;
    GameAssets& _assets;
};
