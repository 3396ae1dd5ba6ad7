// Start-up: from the start of a process to the end of the game scene's first frame, the home screen
// (after the swap, with glFinish), against a bare program that opens an SDL2 window with an OpenGL
// 3.3 context and presents one cleared frame. Each run is a fresh process of this program; the
// game's and the bare one's alternate. Needs a display with 24-bit colour:
// xvfb-run -a -s "-screen 0 1200x2000x24".
#include "BareWorld.h"
#include "BenchMain.h"
#include "GameSession.h"
#include "content/GameContent.h"
#include "platform/Application.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <epoxy/gl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kChildFlag = "--start-up-child";

double CpuSeconds(const rusage& usage) {
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Tells the parent that the first frame is on the screen, and how much processor time it took to get
// there, on every thread.
void Report(int fd) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = CpuSeconds(usage);
    if (write(fd, &cpu, sizeof cpu) != sizeof cpu) std::exit(3);
}

struct Run {
    // From spawning the child until it reports its first frame; negative when it failed.
    double seconds = -1;
    double cpuSeconds = 0;
};

// The game as the game's own main starts it: the loading scene first, then the game scene.
int RunGame(int fd) {
    benchsupport::DataFolder data;
    CommandLineOptions options;
    options.app.quiet = true;
    options.app.assetsDir = CHAINPOP_SOURCE_ASSETS;
    options.app.cookedArtDir = CHAINPOP_COOKED_ART;
    options.app.dataDir = data.path();
    options.app.seed = 1;
    engine::Application app(options.app);
    if (!app.startupError().empty()) return 2;
    GameContent content(app, options);
    if (!content.Register() || !app.scenes().LoadScene(GameContent::kLoadingScene)) return 2;
    app.scenes().EndOfFrame();
    for (bool board = false; !board;) {
        board = app.scenes().GetActiveScene().name() == GameContent::kGameScene;
        app.RunFrame();
    }
    glFinish();
    Report(fd);
    return 0;
}

int RunBareWindow(int fd) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 2;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 2;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 2;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    Report(fd);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

Run TimeChild(const char* self, const char* which) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const std::string fd = std::to_string(fds[1]);
    char* argv[] = {const_cast<char*>(self), const_cast<char*>(kChildFlag), const_cast<char*>(which),
                    const_cast<char*>(fd.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) != 0) return {};
    close(fds[1]);
    double cpu = 0;
    const bool reported = read(fds[0], &cpu, sizeof cpu) == sizeof cpu;
    const double seconds = benchsupport::Seconds(start);
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !reported)
        return {};
    return {seconds, cpu};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

const char* g_self = nullptr;

} // namespace

static void BM_StartUpToFirstBoardFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        benchsupport::Fail(state, "needs a display; run under xvfb-run -a");
        return;
    }
    std::vector<double> game, bare, gameCpu, bareCpu, ratio, cpuRatio;
    for (auto _ : state) {
        const Run g = TimeChild(g_self, "game");
        const Run b = TimeChild(g_self, "bare");
        if (g.seconds < 0 || b.seconds < 0) {
            benchsupport::Fail(state, "a start-up run failed");
            return;
        }
        game.push_back(g.seconds);
        bare.push_back(b.seconds);
        gameCpu.push_back(g.cpuSeconds);
        bareCpu.push_back(b.cpuSeconds);
        ratio.push_back(g.seconds / b.seconds);
        cpuRatio.push_back(g.cpuSeconds / b.cpuSeconds);
        state.SetIterationTime(g.seconds);
    }
    // Medians: a run that a busy machine holds up stands out, and should not move the figure.
    state.counters["game_ms"] = Median(game) * 1e3;
    state.counters["bare_window_ms"] = Median(bare) * 1e3;
    state.counters["ratio"] = Median(ratio);
    state.counters["game_cpu_ms"] = Median(gameCpu) * 1e3;
    state.counters["bare_cpu_ms"] = Median(bareCpu) * 1e3;
    state.counters["cpu_ratio"] = Median(cpuRatio);
}
BENCHMARK(BM_StartUpToFirstBoardFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0) {
        const int fd = std::atoi(argv[3]);
        return std::strcmp(argv[2], "game") == 0 ? RunGame(fd) : RunBareWindow(fd);
    }
    g_self = "/proc/self/exe";
    return benchsupport::RunBenchmarks(argc, argv);
}
