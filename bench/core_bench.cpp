// A headless frame of the engine core: 1,000 idle components and 100 frame tasks waiting.
#include "platform/Application.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};

struct Idle : engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct Waiter : engine::Component {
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

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

static void BM_IdleFrame(benchmark::State& state) {
    engine::Application app(HeadlessConfig());
    BuildScene(app);
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        app.RunFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_IdleFrame);

BENCHMARK_MAIN();
