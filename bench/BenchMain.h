#pragma once

// A benchmark that cannot measure (no display, a run that failed) fails the whole program: Google
// Benchmark alone reports such a case as skipped and exits 0, which a script would take for figures.
#include <atomic>
#include <benchmark/benchmark.h>
#include <string>

namespace benchsupport {

inline std::atomic<bool> g_failed{false};

inline void Fail(benchmark::State& state, const std::string& why) {
    g_failed = true;
    state.SkipWithError(why.c_str());
}

inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}

} // namespace benchsupport

// Instead of BENCHMARK_MAIN().
#define CHAINPOP_BENCHMARK_MAIN()                                                                            \
    int main(int argc, char** argv) {                                                                        \
        return benchsupport::RunBenchmarks(argc, argv);                                                      \
    }
