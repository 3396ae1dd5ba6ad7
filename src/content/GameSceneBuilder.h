#pragma once

#include "platform/Ref.h"

#include <vector>

namespace engine {
class Application;
class Camera;
class Image;
class Node;
class RectTransform;
class Scene;
class Text;
} // namespace engine

class BoardCursor;
class BubbleShooterLogic;
class ColourCounter;
class GameAssets;
class GameShell;
class LevelGoalsPanel;
class ScoreBar;
struct LevelCatalogue;

// Builds the game scene: services, camera, board controller and the interface around the board.
class GameSceneBuilder {
public:
    GameSceneBuilder(engine::Application& app, GameAssets& assets);
    // A scene around a board that plays another catalogue's levels. Such a scene is entered directly
    // (not through the loading scene), so it sets the frame rate itself.
    GameSceneBuilder(engine::Application& app, GameAssets& assets, LevelCatalogue& catalogue);
    void Build(engine::Scene& scene);

    // Where the camera looks and how much of the world it shows: the board with room above and below.
    static constexpr float kCameraX = -49.0f;
    static constexpr float kCameraY = 530.0f;
    static constexpr float kCameraSize = 390.0f;

private:
    void BuildServices(engine::Scene& scene);
    void BuildWorld(engine::Scene& scene, BubbleShooterLogic& board);
    // The canvases that show only with a level set up are returned, for the shell to hide and show.
    engine::Node& BuildHud(engine::Scene& scene, BubbleShooterLogic& board);
    void BuildGoalCounters(engine::Node& canvas, BubbleShooterLogic& board);
    ScoreBar& BuildScoreBar(engine::Node& band, BubbleShooterLogic& board);
    ColourCounter& BuildCounter(engine::Node& row, int index);
    engine::Node& BuildBlastMeter(engine::Scene& scene, BubbleShooterLogic& board);
    // Lays the level out for the window's shape: the camera on the board, the HUD and the meter.
    void BuildView(BubbleShooterLogic& board, engine::Node& hud, engine::Node& meter);
    void BuildDialogs(engine::Node& canvas, BubbleShooterLogic& board);
    engine::Node& BuildDialog(engine::Node& canvas, const char* name, const char* title,
                              engine::Ref<engine::Text>* titleText);
    void BuildFeedback(engine::Scene& scene, engine::Node& canvas);
    // A row of goal badges on a dialog card, and the line under it.
    LevelGoalsPanel& BuildGoalsPanel(engine::Node& card, float y);
    void BuildWonContent(engine::Node& card, BubbleShooterLogic& board);
    GameShell& BuildScreens(engine::Scene& scene, BubbleShooterLogic& board);
    // The keyboard's cursor on the board and its mark.
    BoardCursor& BuildCursor(engine::Scene& scene, BubbleShooterLogic& board);

    engine::Application& _app;
    GameAssets& _assets;
    LevelCatalogue& _catalogue;
    bool _startsThroughLoading = true;
    engine::Ref<engine::Camera> _camera;
};
