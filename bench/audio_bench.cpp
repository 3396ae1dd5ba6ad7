// Playing an effect through the sound manager on its normal path: a table lookup and a reused
// channel, and no heap allocation.
#include "AllocationCounter.h"
#include "BenchMain.h"
#include "audio/SoundClipTable.h"
#include "audio/SoundManager.h"
#include "platform/Application.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {

engine::AppConfig HeadlessConfig() {
    engine::AppConfig config;
    config.headless = true;
    config.quiet = true;
    config.assetsDir = CHAINPOP_SOURCE_ASSETS;
    return config;
}

tessel::SoundManager& CreateManager(engine::Application& app) {
    auto& graph = app.sceneGraph();
    graph.BeginBuild();
    auto& manager = graph.CreateNode("Sound").AddComponent<tessel::SoundManager>();
    manager._soundList = tessel::SoundClipTable::Load(app.audio(), app.config().assetsDir).value();
    graph.EndBuild();
    app.RunFrame();
    return manager;
}

} // namespace

// The board's calls: a pop, and the chain note rising with the chain.
static void BM_PlayEffect(benchmark::State& state) {
    engine::Application app(HeadlessConfig());
    CreateManager(app);
    float chain = 0;
    const long before = g_allocations.load();
    long plays = 0;
    for (auto _ : state) {
        tessel::SoundManager::Play(tessel::SoundClipId::UI_SCROLL, 0, false);
        tessel::SoundManager::Play(tessel::SoundClipId::MARIMBA_NOTE, chain, false);
        chain = chain >= 12 ? 0 : chain + 1;
        plays += 2;
    }
    state.counters["allocs_per_play"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(plays));
}
BENCHMARK(BM_PlayEffect);

CHAINPOP_BENCHMARK_MAIN()
