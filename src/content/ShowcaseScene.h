#pragma once

namespace engine {
class Application;
class Node;
class Scene;
} // namespace engine

class GameAssets;

// The place to look at the art: every piece picture in every catalogue colour, a highlighted piece
// with its outline, each effect playing, a popup and a button.
class ShowcaseScene {
public:
    static constexpr const char* kName = "showcase";
    static constexpr int kBuildIndex = 2;

    ShowcaseScene(engine::Application& app, const GameAssets& assets) : _app(app), _assets(assets) {}
    void Build(engine::Scene& scene);

private:
    void BuildCamera(engine::Scene& scene);
    void BuildPieceGrid(engine::Scene& scene);
    void BuildHighlightedPiece(engine::Scene& scene);
    void BuildInterface(engine::Scene& scene);
    void BuildDirector(engine::Scene& scene);

    engine::Application& _app;
    const GameAssets& _assets;
};
