// The board in the game scene: a whole headless frame against a bare Box2D step of the same bodies,
// the valid-move search, and the frames of a nine-piece chain resolving with its explosion.
#include "AllocationCounter.h"
#include "BareWorld.h"
#include "BenchMain.h"
#include "GameSession.h"
#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "platform/Application.h"
#include "platform/physics/ChainCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <chrono>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

// Reaches the board controller's piece list and its valid-move search.
class BoardBenchAccess {
public:
    static std::vector<engine::Ref<Bubble>>& Pieces(BubbleShooterLogic& b) { return b.bubblesGrid; }
    static bool HasMovesLeft(BubbleShooterLogic& b) { return b._ending.HasMovesLeft(); }
};

namespace {

using benchsupport::AwakeBodies;
using benchsupport::BareCopy;
using benchsupport::FrameInLockstep;
using benchsupport::Seconds;
using benchsupport::SettleInLockstep;

constexpr float kSpacing = 50;
constexpr int kChainLength = BubbleShooterLogic::BUBBLE_COUNT_TO_MEGA_BLAST;

using Game = benchsupport::GameSession;

// Runs the game for `seconds`, or until every piece sleeps when `untilAsleep`.
void Settle(engine::Application& app, double seconds, bool untilAsleep) {
    const double end = app.clock().time() + seconds;
    while (app.clock().time() < end) {
        app.RunFrame();
        if (untilAsleep && AwakeBodies(app.physics().box2d()) == 0) return;
    }
}

void KeepAwake(BubbleShooterLogic& board) {
    for (const auto& piece : board.pieces())
        if (piece && piece->rigi) piece->rigi->SetSleepingAllowed(false);
}

// Swaps the level's pieces for `count` round pieces in an open tray of `columns` pieces' width,
// well below the level's own board; `colourOf` gives each piece's colour id.
template <typename ColourOf> void BuildStressBoard(Game& game, int count, int columns, ColourOf colourOf) {
    BubbleShooterLogic& board = game.board();
    auto& pieces = BoardBenchAccess::Pieces(board);
    for (const auto& piece : pieces)
        if (piece) piece->node().Destroy();
    pieces.clear();
    game.app().RunFrame();

    const engine::Template* tmpl = game.app().templates().Find("PieceCircle");
    if (!tmpl) throw std::runtime_error("no PieceCircle template");
    const float halfWidth = static_cast<float>(columns) * kSpacing / 2;
    const float floor = -3000;
    auto& tray = game.app().sceneGraph().CreateNode("StressTray").AddComponent<engine::ChainCollider>();
    tray.SetPoints(
        {{-halfWidth, floor + 10000}, {-halfWidth, floor}, {halfWidth, floor}, {halfWidth, floor + 10000}},
        false);
    // Each row sits over the gaps of the row below, so that the pile settles quickly.
    for (int i = 0, row = 0; i < count; ++row) {
        const int inRow = columns - row % 2;
        for (int col = 0; col < inRow && i < count; ++col, ++i) {
            engine::Node& node = game.app().sceneGraph().Instantiate(*tmpl, &board.node());
            auto* piece = node.GetComponent<Bubble>();
            piece->Initialise(col, row, -1, colourOf(i), engine::Color::White());
            node.SetLocalPosition(
                {-halfWidth + kSpacing / 2 * (1 + row % 2) + kSpacing * static_cast<float>(col),
                 floor + kSpacing / 2 + 45.0f * static_cast<float>(row), Bubble::BUBBLE_DEPTH});
            pieces.emplace_back(piece);
        }
    }
}

// Four colours drawn from a fixed seed, as a random fill would give them.
auto RandomColours() {
    return [random = std::mt19937(7)](int) mutable { return static_cast<int>(random() % 4); };
}

// A colour per piece: no two pieces match, so the search visits every piece.
auto UniqueColours() {
    return [](int i) { return 100 + i; };
}

// Settled: sleeping allowed and every piece asleep. Moving: a pile kept awake. The bare world is
// copied from the board before either is stepped and settles in lockstep with it.
std::unique_ptr<b2World> PrepareFrameBoard(Game& game, int count, bool settled) {
    if (count > 60) BuildStressBoard(game, count, 40, RandomColours());
    auto bare = BareCopy(game.app().physics());
    if (settled) {
        SettleInLockstep(game.app(), *bare, 60.0, true);
    } else {
        SettleInLockstep(game.app(), *bare, 3.0, false);
        KeepAwake(game.board());
        benchsupport::KeepAwake(*bare);
    }
    return bare;
}

// Arguments: pieces (60: level 1's own board; more: a stress board) and settled. Each game frame is
// followed by the bare steps its physics took, each timed on its own; the frame's time is the
// benchmark's, the bare steps' and their ratio are counters, with the allocations of a frame.
void BM_GameFrameVersusBareStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool settled = state.range(1) != 0;
    Game game;
    auto bare = PrepareFrameBoard(game, count, settled);
    engine::Application& app = game.app();
    double frameSeconds = 0, bareSeconds = 0;
    benchsupport::AllocationTally engineAllocations, bareAllocations;
    for (auto _ : state) {
        benchsupport::AllocationSpan mark;
        const auto times = FrameInLockstep(
            app, *bare,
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
    state.counters["pieces"] = static_cast<double>(game.board().pieces().size());
    state.counters["frame_us"] = frameSeconds / n * 1e6;
    state.counters["bare_steps_us"] = bareSeconds / n * 1e6;
    state.counters["ratio"] = frameSeconds / bareSeconds;
    state.counters["share_of_16.7ms_%"] = frameSeconds / n / (1.0 / 60) * 100;
    state.counters["awake"] = AwakeBodies(app.physics().box2d());
    state.counters["bare_awake"] = AwakeBodies(*bare);
    state.counters["contacts"] = app.physics().box2d().GetContactCount();
    state.counters["bare_contacts"] = bare->GetContactCount();
}
BENCHMARK(BM_GameFrameVersusBareStep)
    ->ArgNames({"pieces", "settled"})
    ->Args({60, 1})
    ->Args({60, 0})
    // A pile of 2,000 does not fall asleep as a whole within a minute, so it is measured moving only.
    ->Args({2000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

enum ColourLayout { kLevelBoard, kNoMoves, kRandomColours };

// Arguments: pieces and layout. The level's own board and random colours find a move early; with
// no move anywhere the search goes through every piece, as it does just before "NO VALID MOVES".
void BM_HasMovesLeft(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto layout = static_cast<ColourLayout>(state.range(1));
    Game game;
    const int columns = count > 60 ? 40 : 10;
    if (layout == kNoMoves) BuildStressBoard(game, count, columns, UniqueColours());
    if (layout == kRandomColours) BuildStressBoard(game, count, columns, RandomColours());
    // The search reads positions only; whether the pile sleeps does not change it.
    Settle(game.app(), 3.0, false);
    BubbleShooterLogic& board = game.board();
    bool found = BoardBenchAccess::HasMovesLeft(board);
    const benchsupport::AllocationSpan span;
    for (auto _ : state) {
        found = BoardBenchAccess::HasMovesLeft(board);
        benchmark::DoNotOptimize(found);
    }
    span.Report(state.counters, static_cast<double>(state.iterations()), "search");
    const auto pieces = static_cast<double>(board.pieces().size());
    state.counters["pieces"] = pieces;
    state.counters["found"] = found;
    state.counters["s_per_piece"] = benchmark::Counter(pieces, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_HasMovesLeft)
    ->ArgNames({"pieces", "layout"})
    ->Args({60, kLevelBoard})
    ->Args({60, kNoMoves})
    ->Args({2000, kNoMoves})
    ->Args({2000, kRandomColours})
    ->Unit(benchmark::kMicrosecond);

// Nine pieces of one colour, each touching an earlier one, in the order a finger could take them.
std::vector<Bubble*> FindChain(BubbleShooterLogic& board) {
    std::vector<Bubble*> all;
    for (const auto& p : board.pieces())
        if (p && p->isSelectable && !p->IsBlast && !p->IsDestroying()) all.push_back(p.get());
    for (Bubble* start : all) {
        std::vector<Bubble*> chain{start};
        for (size_t next = 0; next < chain.size() && chain.size() < kChainLength; ++next) {
            for (Bubble* other : all) {
                if (chain.size() >= kChainLength) break;
                if (std::find(chain.begin(), chain.end(), other) != chain.end()) continue;
                if (BubbleShooterLogic::Joins(*chain[next], *other)) chain.push_back(other);
            }
        }
        if (chain.size() == kChainLength) return chain;
    }
    return {};
}

// Settles the board and drags a nine-piece chain, leaving the pointer released over its last
// piece so that the next frame starts the resolution. A finished or chainless level starts again.
void DragNineChain(Game& game) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (game.board().won() || game.board().failed() || game.board().movesLeft() < 1)
            game.LoadFirstLevel();
        Settle(game.app(), 10.0, true);
        const std::vector<Bubble*> chain = FindChain(game.board());
        if (chain.empty()) {
            game.LoadFirstLevel();
            continue;
        }
        engine::Camera* camera = engine::Camera::main(game.app());
        engine::Vec3 at{};
        for (Bubble* piece : chain) {
            at = camera->WorldToScreenPoint(piece->node().position());
            game.app().input().SetPointer({at.x, at.y}, true);
            game.app().RunFrame();
        }
        game.app().input().SetPointer({at.x, at.y}, false);
        if (game.board().chain().size() == kChainLength) return;
        game.app().RunFrame();
        game.LoadFirstLevel();
    }
    throw std::runtime_error("no nine-piece chain could be dragged on level 1");
}

// Every frame from the release until the board takes input again: the pops 0.1 s apart, the white
// swell, the explosion with its push, the refill and the fall of the new pieces' first frames.
void BM_NineChainResolving(benchmark::State& state) {
    Game game;
    bool resolving = false;
    double total = 0, longest = 0;
    long frames = 0, chains = 0;
    for (auto _ : state) {
        if (!resolving) {
            DragNineChain(game);
            resolving = true;
        }
        const auto start = std::chrono::steady_clock::now();
        game.app().RunFrame();
        const double frame = Seconds(start);
        state.SetIterationTime(frame);
        total += frame;
        longest = std::max(longest, frame);
        ++frames;
        if (!game.board().resolving()) {
            resolving = false;
            ++chains;
        }
    }
    state.counters["chains"] = static_cast<double>(chains);
    state.counters["frames_per_chain"] =
        chains ? static_cast<double>(frames) / static_cast<double>(chains) : 0;
    state.counters["longest_frame_us"] = longest * 1e6;
    state.counters["share_of_16.7ms_%"] = total / static_cast<double>(frames) / (1.0 / 60) * 100;
}
BENCHMARK(BM_NineChainResolving)->Iterations(1500)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

CHAINPOP_BENCHMARK_MAIN()
