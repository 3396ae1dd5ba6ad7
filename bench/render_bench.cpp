// Drawing: the game's own frame in a window against a bare program drawing the same quads with one
// texture fetch, timed to the end of the frame (after the swap, with glFinish); the least a frame of
// that size can cost; the allocations of a
// windowed frame at rest and while dragging; and the cost of building a big batch without a card.
// The windowed cases need a display with 24-bit colour as large as 2160×3840:
// xvfb-run -a -s "-screen 0 2200x3900x24".
#include "AllocationCounter.h"
#include "BareQuads.h"
#include "BareWorld.h"
#include "BenchMain.h"
#include "GameSession.h"
#include "board/Bubble.h"
#include "content/GameArt.h"
#include "platform/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <epoxy/gl.h>
#include <exception>
#include <functional>
#include <memory>

namespace {

using benchsupport::GameSession;
using benchsupport::Seconds;

// The game at the size of a phone held upright, settled, with its tap-to-play dialog up or dismissed.
std::unique_ptr<GameSession> WindowedGame(benchmark::State& state, int width, int height, bool dialog) {
    if (!std::getenv("DISPLAY")) {
        benchsupport::Fail(state, "needs a display; run under xvfb-run -a");
        return nullptr;
    }
    try {
        auto game = std::make_unique<GameSession>(width, height);
        if (dialog) game->LoadFirstLevel(true);
        for (int i = 0; i < 90; ++i) game->app().RunFrame();
        return game;
    } catch (const std::exception& e) {
        benchsupport::Fail(state, e.what());
        return nullptr;
    }
}

double DrawAndFinish(const std::function<void()>& draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    glFinish();
    return Seconds(start);
}

// How many times over the quads cover the window: each quad's area, the part of its bounds outside the
// window left out (the card draws no fragment there).
double ScreensCovered(const std::vector<engine::SpriteVertex>& vertices, int width, int height) {
    double covered = 0;
    for (size_t q = 0; q + 3 < vertices.size(); q += 4) {
        double area = 0, left = 1e30, right = -1e30, bottom = 1e30, top = -1e30;
        for (size_t i = 0; i < 4; ++i) {
            const engine::SpriteVertex &a = vertices[q + i], &b = vertices[q + (i + 1) % 4];
            area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
            left = std::min<double>(left, a.x), right = std::max<double>(right, a.x);
            bottom = std::min<double>(bottom, a.y), top = std::max<double>(top, a.y);
        }
        const double bounds = (right - left) * (top - bottom);
        const double inside = std::max(0.0, std::min<double>(right, width) - std::max(left, 0.0)) *
                              std::max(0.0, std::min<double>(top, height) - std::max(bottom, 0.0));
        if (bounds > 0) covered += std::abs(area) / 2 * inside / bounds;
    }
    return covered / (static_cast<double>(width) * height);
}

// One quad over the whole window, a quarter of the texture across it (as the backdrop is drawn).
std::vector<engine::SpriteVertex> WindowQuad(int width, int height) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    engine::SpriteVertex v{};
    v.r = v.g = v.b = v.a = 255;
    std::vector<engine::SpriteVertex> quad(4, v);
    const float corners[4][4] = {{0, 0, 0, 0}, {w, 0, 0.25f, 0}, {w, h, 0.25f, 0.25f}, {0, h, 0, 0.25f}};
    for (int i = 0; i < 4; ++i) {
        quad[i].x = corners[i][0], quad[i].y = corners[i][1];
        quad[i].u = corners[i][2], quad[i].v = corners[i][3];
    }
    return quad;
}

} // namespace

// Arguments: dialog (1: the tap-to-play dialog is up) and the window's height (its width is 9/16 of
// it: 1920 is a phone, 3840 a 4K screen held upright). The game's frame and the bare program's
// alternate, each timed from the start of drawing to the end of the swap; the game's time is the
// benchmark's, the bare program's and their ratio are counters.
static void BM_GameFrameAgainstBareQuads(benchmark::State& state) {
    const int windowHeight = static_cast<int>(state.range(1));
    auto game = WindowedGame(state, windowHeight * 9 / 16, windowHeight, state.range(0) != 0);
    if (!game) return;
    engine::Application& app = game->app();
    engine::Renderer& renderer = app.renderer();
    renderer.RenderFrame(app.sceneGraph());
    const benchsupport::BareQuads bare(renderer.batch().vertices());
    const int width = app.screen().width(), height = app.screen().height();
    // The bare program's first draw compiles its shader and first touches its texture, as the game's
    // first frame did above: neither belongs in the timed frames.
    DrawAndFinish([&] {
        bare.Draw(width, height);
        app.window()->Present();
    });
    double gameSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const double frame = DrawAndFinish([&] { renderer.RenderFrame(app.sceneGraph()); });
        bareSeconds += DrawAndFinish([&] {
            bare.Draw(width, height);
            app.window()->Present();
        });
        gameSeconds += frame;
        state.SetIterationTime(frame);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameSeconds / n * 1e3;
    state.counters["bare_ms"] = bareSeconds / n * 1e3;
    state.counters["ratio"] = gameSeconds / bareSeconds;
    state.counters["fps"] = n / gameSeconds;
    state.counters["quads"] = bare.quadCount();
    state.counters["draw_calls"] = renderer.lastDrawCalls();
    state.counters["screens"] = ScreensCovered(renderer.batch().vertices(), width, height);
}
BENCHMARK(BM_GameFrameAgainstBareQuads)
    ->ArgNames({"dialog", "height"})
    ->Args({0, 1920})
    ->Args({1, 1920})
    ->Args({0, 3840})
    ->Args({1, 3840})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Argument: the window's height (its width 9/16 of it). The least a frame of that size costs under the
// driver, against the game's frame in play, the three alternating: a clear and the swap alone
// (`present_ms`), and one quad over the window with one fetch from level 0, written without blending
// (`fill_ms`); no frame that draws every pixel once can be cheaper than the second.
static void BM_FrameFloor(benchmark::State& state) {
    const int windowHeight = static_cast<int>(state.range(0));
    auto game = WindowedGame(state, windowHeight * 9 / 16, windowHeight, false);
    if (!game) return;
    engine::Application& app = game->app();
    engine::Renderer& renderer = app.renderer();
    const int width = app.screen().width(), height = app.screen().height();
    const benchsupport::BareQuads clear({}, benchsupport::BareQuads::Fetch::PlainUnblended);
    const benchsupport::BareQuads fill(WindowQuad(width, height),
                                       benchsupport::BareQuads::Fetch::PlainUnblended);
    const auto present = [&](const benchsupport::BareQuads& bare) {
        return DrawAndFinish([&] {
            bare.Draw(width, height);
            app.window()->Present();
        });
    };
    present(clear);
    present(fill);
    renderer.RenderFrame(app.sceneGraph());
    double clearSeconds = 0, fillSeconds = 0, gameSeconds = 0;
    for (auto _ : state) {
        clearSeconds += present(clear);
        const double frame = present(fill);
        fillSeconds += frame;
        gameSeconds += DrawAndFinish([&] { renderer.RenderFrame(app.sceneGraph()); });
        state.SetIterationTime(frame);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["present_ms"] = clearSeconds / n * 1e3;
    state.counters["fill_ms"] = fillSeconds / n * 1e3;
    state.counters["fill_fps"] = n / fillSeconds;
    state.counters["game_ms"] = gameSeconds / n * 1e3;
    state.counters["game_fps"] = n / gameSeconds;
}
BENCHMARK(BM_FrameFloor)
    ->ArgNames({"height"})
    ->Arg(1920)
    ->Arg(3840)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Argument: dragging (1: the pointer is held on a piece and moves over it). Whole windowed frames,
// paced as the game runs them; the counters are per frame, the driver's own allocations included
// in the mallocs.
static void BM_WindowedFrameAllocations(benchmark::State& state) {
    auto game = WindowedGame(state, 540, 960, false);
    if (!game) return;
    engine::Application& app = game->app();
    const bool dragging = state.range(0) != 0;
    engine::Vec2 at{};
    if (dragging) {
        const auto* camera = app.renderer().mainCamera(app.sceneGraph());
        const engine::Vec3 s = camera->WorldToScreenPoint(game->board().pieces().front()->node().position());
        at = {s.x, s.y};
        app.input().SetPointer(at, true);
        for (int i = 0; i < 5; ++i) app.RunFrame();
    }
    const benchsupport::AllocationSpan span;
    int frame = 0;
    for (auto _ : state) {
        if (dragging) app.input().SetPointer({at.x + static_cast<float>(frame % 2), at.y}, true);
        app.RunFrame();
        ++frame;
    }
    span.Report(state.counters, static_cast<double>(state.iterations()), "frame");
    state.counters["chain"] = static_cast<double>(game->board().chain().size());
}
BENCHMARK(BM_WindowedFrameAllocations)->ArgNames({"dragging"})->Arg(0)->Arg(1)->Iterations(120);

// 2,000 sprites and 1,000 particles built into a batch without a card: what the scene walk, sorting
// and vertex building cost.
static void BM_FrameBuiltHeadless(benchmark::State& state) {
    engine::AppConfig config;
    config.headless = true;
    config.quiet = true;
    engine::Application app(config);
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
    const benchsupport::AllocationSpan span;
    for (auto _ : state) app.renderer().RenderFrame(graph);
    span.Report(state.counters, static_cast<double>(state.iterations()), "frame");
    state.counters["quads"] = app.renderer().lastQuadCount();
}
BENCHMARK(BM_FrameBuiltHeadless)->Unit(benchmark::kMillisecond);

CHAINPOP_BENCHMARK_MAIN()
