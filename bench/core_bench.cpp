// A headless frame of the engine core: 1,000 idle components and 100 frame tasks waiting.
#include "AllocationCounter.h"
#include "BenchMain.h"
#include "platform/Application.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {

struct Idle : engine::Component {
    int ticks = 0;
    // A bare increment keeps the component's own work tiny, so the frame time is mostly the
    // engine's cost of reaching 1,000 components.
    void Update() override { ++ticks; }
};

struct Waiter : engine::Component {
    // A million seconds is over eleven days, so the tasks stay suspended throughout the measured
    // frames.
    engine::FrameTask Wait() { co_await engine::WaitForSeconds{1e6f}; }
};

engine::AppConfig HeadlessConfig() {
    engine::AppConfig config;
    config.headless = true;
    config.quiet = true;
    return config;
}

void BuildScene(engine::Application& app) {
    auto& root = app.sceneGraph().CreateNode("root");
    for (int i = 0; i < 1000; ++i) root.CreateChild("idle").AddComponent<Idle>();
    for (int i = 0; i < 100; ++i) {
        auto& w = root.CreateChild("waiter").AddComponent<Waiter>();
        w.StartTask(w.Wait());
    }
    for (int i = 0; i < 3; ++i) app.RunFrame(); // let every component start
}

} // namespace

static void BM_IdleFrame(benchmark::State& state) {
    // The library may call this function several times while choosing an iteration count; each
    // call builds a fresh scene.
    engine::Application app(HeadlessConfig());
    BuildScene(app);
    // Read after the scene is built, so that set-up allocations stay out of the per-frame figure.
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        app.RunFrame();
        ++frames;
    }
    // Dividing as doubles keeps fractions: 50 allocations over 100 frames report 0.5, not 0.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_IdleFrame);

CHAINPOP_BENCHMARK_MAIN()
