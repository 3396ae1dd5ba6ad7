// One frame of 2,000 sprites and 1,000 particles: the time spent building and sending it (not waiting
// for the screen) and the number of draw calls. The windowed case needs a display: xvfb-run -a.
#include "content/GameArt.h"
#include "platform/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

engine::AppConfig Config(bool headless) {
    engine::AppConfig config;
    config.headless = headless;
    config.quiet = true;
    config.windowWidth = 540;
    config.windowHeight = 960;
    return config;
}

void BuildScene(engine::Application& app) {
    GameArt::DefineAll(app.sprites());
    auto& graph = app.sceneGraph();
    graph.CreateNode("Camera").AddComponent<engine::Camera>().node().SetPosition({0, 0, -100});
    const char* shapes[] = {GameArt::kCircle, GameArt::kSquare,  GameArt::kTriangle, GameArt::kDiamond,
                            GameArt::kStar,   GameArt::kHexagon, GameArt::kObstacle};
    auto& board = graph.CreateNode("Board");
    for (int i = 0; i < 2000; ++i) {
        auto& piece = board.CreateChild("Piece");
        piece.SetPosition({static_cast<float>(i % 50) * 10 - 250, static_cast<float>(i / 50) * 20 - 400, 5});
        auto& sprite = piece.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = app.sprites().Find(shapes[i % 7]);
        sprite.material().SetColor({0.2f + 0.1f * static_cast<float>(i % 7), 0.5f, 0.8f, 1});
    }
    for (int s = 0; s < 10; ++s) {
        auto& ps = graph.CreateNode("Effect").AddComponent<engine::ParticleSystem>();
        ps.node().SetPosition({static_cast<float>(s) * 40 - 200, 0, 0});
        ps.main.loop = true;
        ps.main.startLifetime = 100;
        ps.main.maxParticles = 100;
        ps.emission.bursts = {{0, 100}};
        ps.renderer.sprite = app.sprites().Find(s % 2 ? GameArt::kGlow : GameArt::kConfetti);
        ps.renderer.blend = s % 2 ? engine::BlendMode::Additive : engine::BlendMode::Alpha;
    }
    for (int i = 0; i < 3; ++i) app.RunFrame();
}

void RenderFrames(benchmark::State& state, engine::Application& app) {
    auto& renderer = app.renderer();
    for (auto _ : state) {
        renderer.RenderFrame(app.sceneGraph());
        state.SetIterationTime(renderer.lastSubmitSeconds());
    }
    state.counters["draw_calls"] = renderer.lastDrawCalls();
    state.counters["quads"] = renderer.lastQuadCount();
}

} // namespace

static void BM_FrameOnScreen(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display; run under xvfb-run -a");
        return;
    }
    engine::Application app(Config(false));
    if (!app.startupError().empty()) {
        state.SkipWithError(app.startupError().c_str());
        return;
    }
    BuildScene(app);
    RenderFrames(state, app);
}
BENCHMARK(BM_FrameOnScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same frame built without a card: what the scene walk, sorting and vertex building cost.
static void BM_FrameBuiltHeadless(benchmark::State& state) {
    engine::Application app(Config(true));
    BuildScene(app);
    RenderFrames(state, app);
}
BENCHMARK(BM_FrameBuiltHeadless)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
