// Physics inside a headless frame against a bare Box2D step of the same bodies, and the
// broad-phase queries the board makes (an overlap circle around every piece, rays along z).
#include "AllocationCounter.h"
#include "BareWorld.h"
#include "BenchMain.h"
#include "board/Bubble.h"
#include "platform/Application.h"
#include "platform/physics/ChainCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

using benchsupport::AwakeBodies;
using benchsupport::BareCopy;
using benchsupport::FrameInLockstep;
using benchsupport::SettleInLockstep;

constexpr float kPieceRadius = 24;
constexpr float kSpacing = 50;

engine::AppConfig HeadlessConfig() {
    engine::AppConfig config;
    config.headless = true;
    config.quiet = true;
    return config;
}

struct Board {
    std::unique_ptr<engine::Application> app;
    std::vector<engine::Rigidbody*> pieces;
};

// `count` pieces in rows over the gaps of the row below (so that they settle quickly) in an
// open tray of `columns` pieces' width, under the board controller's node.
Board MakeBoard(int count, int columns, bool sleepingAllowed) {
    Board board{std::make_unique<engine::Application>(HeadlessConfig()), {}};
    auto& graph = board.app->sceneGraph();
    const float halfWidth = columns * kSpacing / 2;
    auto& tray = graph.CreateNode("tray").AddComponent<engine::ChainCollider>();
    tray.SetPoints({{-halfWidth, 10000}, {-halfWidth, 0}, {halfWidth, 0}, {halfWidth, 10000}});
    auto& controller = graph.CreateNode("board");
    for (int i = 0, row = 0; i < count; ++row) {
        const int inRow = columns - row % 2;
        for (int col = 0; col < inRow && i < count; ++col, ++i) {
            auto& node = controller.CreateChild("piece");
            node.SetLayer(Bubble::kLayer);
            node.SetLocalPosition({-halfWidth + kSpacing / 2 + kSpacing / 2 * (row % 2) + kSpacing * col,
                                   kPieceRadius + 2 + 45.0f * row, 5});
            auto& body = node.AddComponent<engine::Rigidbody>();
            body.SetSleepingAllowed(sleepingAllowed);
            node.AddComponent<engine::CircleCollider>().SetRadius(kPieceRadius);
            board.pieces.push_back(&body);
        }
    }
    return board;
}

// Runs the board for `seconds`, or until every piece sleeps when `untilAsleep`.
void Settle(engine::Application& app, double seconds, bool untilAsleep) {
    const double end = app.clock().time() + seconds;
    while (app.clock().time() < end) {
        app.RunFrame();
        if (untilAsleep && AwakeBodies(app.physics().box2d()) == 0) return;
    }
}

} // namespace

// Arguments: pieces, columns, settled (1: sleeping allowed and asleep; 0: kept awake in a pile).
// The bare world is copied before either is stepped and steps in lockstep with the engine: each
// engine frame is followed by the steps its physics took, each timed on its own. The frame's time is
// the benchmark's; the bare steps' and their ratio are counters, with the allocations of a frame.
static void BM_FrameVersusBareStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int columns = static_cast<int>(state.range(1));
    const bool settled = state.range(2) != 0;
    Board board = MakeBoard(count, columns, settled);
    auto bare = BareCopy(board.app->physics());
    SettleInLockstep(*board.app, *bare, settled ? 60.0 : 3.0, settled);

    double frameSeconds = 0, bareSeconds = 0;
    const int64_t stepsBefore = board.app->physics().stepCount();
    benchsupport::AllocationTally engineAllocations, bareAllocations;
    for (auto _ : state) {
        benchsupport::AllocationSpan mark;
        const auto times = FrameInLockstep(
            *board.app, *bare,
            [&] {
                engineAllocations.Add(mark);
                mark = {};
            },
            [&] { bareAllocations.Add(mark); });
        frameSeconds += times.frame;
        bareSeconds += times.bare;
        state.SetIterationTime(times.frame);
    }
    engineAllocations.Report(state.counters, static_cast<double>(state.iterations()), "", "frame");
    bareAllocations.Report(state.counters, static_cast<double>(state.iterations()), "bare_", "frame");
    const auto n = static_cast<double>(state.iterations());
    const double steps = static_cast<double>(board.app->physics().stepCount() - stepsBefore);
    state.counters["frame_us"] = frameSeconds / n * 1e6;
    state.counters["bare_steps_us"] = bareSeconds / n * 1e6;
    state.counters["ratio"] = frameSeconds / bareSeconds;
    state.counters["frame_share_of_16.7ms_%"] = frameSeconds / n / (1.0 / 60) * 100;
    state.counters["steps_per_frame"] = steps / n;
    state.counters["awake"] = AwakeBodies(board.app->physics().box2d());
    state.counters["bare_awake"] = AwakeBodies(*bare);
    state.counters["contacts"] = board.app->physics().box2d().GetContactCount();
    state.counters["bare_contacts"] = bare->GetContactCount();
}
BENCHMARK(BM_FrameVersusBareStep)
    ->ArgNames({"pieces", "columns", "settled"})
    ->Args({60, 10, 1})
    ->Args({60, 10, 0})
    ->Args({1000, 40, 0})
    ->Args({2000, 40, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The valid-move search: a circle of radius 35 around every piece, through the broad phase.
static void BM_OverlapCircleAroundEveryPiece(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Board board = MakeBoard(count, static_cast<int>(state.range(1)), true);
    Settle(*board.app, 3.0, false);
    const auto& physics = board.app->physics();
    std::vector<engine::Collider*> found;
    size_t total = 0;
    for (auto _ : state) {
        total = 0;
        for (auto* piece : board.pieces) total += physics.OverlapCircle(piece->node().position(), 35, found);
        benchmark::DoNotOptimize(total);
    }
    state.counters["colliders_per_query"] = static_cast<double>(total) / count;
    state.counters["s_per_query"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_OverlapCircleAroundEveryPiece)
    ->ArgNames({"pieces", "columns"})
    ->Args({60, 10})
    ->Args({2000, 40})
    ->Unit(benchmark::kMicrosecond);

// The same search through SphereCastAll, as the board code words it.
static void BM_SphereCastAllAroundEveryPiece(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Board board = MakeBoard(count, static_cast<int>(state.range(1)), true);
    Settle(*board.app, 3.0, false);
    const auto& physics = board.app->physics();
    for (auto _ : state) {
        size_t total = 0;
        for (auto* piece : board.pieces)
            total += physics.SphereCastAll(piece->node().position(), 35, {0, 0, 1}).size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_SphereCastAllAroundEveryPiece)
    ->ArgNames({"pieces", "columns"})
    ->Args({60, 10})
    ->Args({2000, 40})
    ->Unit(benchmark::kMicrosecond);

// The touch ray: from the camera along z under one piece, on the pieces' layer only.
static void BM_TouchRay(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Board board = MakeBoard(count, static_cast<int>(state.range(1)), true);
    Settle(*board.app, 3.0, false);
    const auto& physics = board.app->physics();
    const auto mask = engine::Layers::MaskOf(Bubble::kLayer);
    size_t i = 0;
    for (auto _ : state) {
        engine::Vec3 at = board.pieces[i++ % board.pieces.size()]->node().position();
        at.z = -100;
        benchmark::DoNotOptimize(physics.Raycast(at, {0, 0, 1}, 10000, mask));
    }
}
BENCHMARK(BM_TouchRay)->ArgNames({"pieces", "columns"})->Args({60, 10})->Args({2000, 40});

CHAINPOP_BENCHMARK_MAIN()
