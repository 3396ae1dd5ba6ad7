// The aim-and-shoot mode against its full board: one preview of the most steps a line may take, and
// a whole frame in which a moving finger has the line worked out again with its thousand dots.
#include "BareWorld.h"
#include "BenchMain.h"
#include "GameSession.h"
#include "app/CommandLine.h"
#include "app/StaticSceneLoader.h"
#include "board/BubbleShooterLogic.h"
#include "content/GameContent.h"
#include "content/ShooterSceneBuilder.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/physics/FlightPreview.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "shooter/Shooter.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using benchsupport::DataFolder;
using benchsupport::Seconds;
constexpr double kFrame = 1.0 / 60;
// No piece on the shooting board has this colour, so a line of it is never cut short by a touch.
constexpr int kColourNotOnTheBoard = 3;

// The shooting scene on a headless application, its pieces risen and packed, the start dialog gone,
// and a projectile that flies straight on without gravity: the longest line there is.
class ShootingGame {
public:
    ShootingGame() {
        _options.app.headless = true;
        _options.app.drawWhenHeadless = false;
        _options.app.quiet = true;
        _options.app.assetsDir = CHAINPOP_SOURCE_ASSETS;
        _options.app.dataDir = _data.path();
        _app = std::make_unique<engine::Application>(_options.app);
        _content = std::make_unique<GameContent>(*_app, _options);
        if (!_content->Register()) throw std::runtime_error("the game content is broken");
        StaticSceneLoader::initialised = true;
        _app->scenes().LoadScene(ShooterSceneBuilder::kName);
        _app->scenes().EndOfFrame();
        for (int i = 0; i < 300; ++i) _app->RunFrame();
        board().TapToPlayDialog->SetActive(false);
        shooter().rigibody->SetGravityScale(0);
        shooter().colour = kColourNotOnTheBoard;
        _app->RunFrame();
    }

    engine::Application& app() { return *_app; }
    template <class T> T& Find() {
        for (engine::Node* root : _app->scenes().GetActiveScene().GetRootNodes())
            if (auto* found = root->GetComponentInChildren<T>(true)) return *found;
        throw std::runtime_error("the shooting scene is missing a component");
    }
    BubbleShooterLogic& board() { return Find<BubbleShooterLogic>(); }
    Shooter& shooter() { return Find<Shooter>(); }

private:
    DataFolder _data;
    CommandLineOptions _options;
    std::unique_ptr<engine::Application> _app;
    std::unique_ptr<GameContent> _content;
};

void BM_PreviewOfAThousandStepsAgainstAFullBoard(benchmark::State& state) {
    ShootingGame game;
    Shooter& shooter = game.shooter();
    double total = 0;
    long previews = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::FlightPreview flight(game.app().physics(), *shooter.rigibody);
        flight.AddForce({0, Shooter::LAUNCH_FORCE, 0});
        for (int i = 0; i < Shooter::MAX_PREVIEW_STEPS; ++i) flight.Simulate(Shooter::PREVIEW_STEP);
        benchmark::DoNotOptimize(flight.position());
        const double took = Seconds(start);
        state.SetIterationTime(took);
        total += took;
        ++previews;
    }
    state.counters["pieces"] = static_cast<double>(game.board().pieces().size());
    state.counters["share_of_16.7ms_%"] = total / static_cast<double>(previews) / kFrame * 100;
}
BENCHMARK(BM_PreviewOfAThousandStepsAgainstAFullBoard)->UseManualTime()->Unit(benchmark::kMillisecond);

// A frame of a finger moving above the launch position: the old line's dots go, a preview runs and
// lays a thousand new ones.
void BM_FrameThatRedrawsTheLongestLine(benchmark::State& state) {
    ShootingGame game;
    Shooter& shooter = game.shooter();
    const engine::Vec3 launch = shooter.cam->WorldToScreenPoint(shooter.initialPos());
    double total = 0, longest = 0;
    long frames = 0;
    size_t dots = 0;
    for (auto _ : state) {
        const float wobble = frames % 2 ? 2.0f : -2.0f;
        game.app().input().SetPointer({launch.x + 80 + wobble, launch.y + 300}, true);
        const auto start = std::chrono::steady_clock::now();
        game.app().RunFrame();
        const double took = Seconds(start);
        state.SetIterationTime(took);
        total += took;
        longest = std::max(longest, took);
        ++frames;
        dots = shooter.dots().size();
    }
    state.counters["dots"] = static_cast<double>(dots);
    state.counters["longest_frame_ms"] = longest * 1e3;
    state.counters["share_of_16.7ms_%"] = total / static_cast<double>(frames) / kFrame * 100;
}
BENCHMARK(BM_FrameThatRedrawsTheLongestLine)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

CHAINPOP_BENCHMARK_MAIN()
