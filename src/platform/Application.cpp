#include "platform/Application.h"

#include "platform/Log.h"
#include "platform/Time.h"

#include <chrono>
#include <system_error>
#include <thread>

namespace engine {
namespace {

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::filesystem::path InData(const AppConfig& config, const char* file) {
    return config.dataDir.empty() ? std::filesystem::path{} : config.dataDir / file;
}

std::filesystem::path PrepareDataDir(const AppConfig& config) {
    if (!config.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(config.dataDir, ec);
    }
    return config.dataDir;
}

} // namespace

Application::Application(AppConfig config)
    : _config(std::move(config)),
      _logSink(std::make_unique<StreamLogSink>((PrepareDataDir(_config), InData(_config, "chainpop.log")),
                                               !_config.quiet)),
      _logAttachment(std::make_unique<ScopedLogSink>(*_logSink)), _settings(InData(_config, "settings.json")),
      _analytics(InData(_config, "analytics.jsonl")) {
    Time::_clock = &_clock;
}

Application::~Application() {
    _graph.DestroyEverything();
    _settings.Flush();
    if (Time::_clock == &_clock) Time::_clock = nullptr;
}

int Application::Run(const std::string& firstScene) {
    if (!_scenes.LoadScene(firstScene)) return 1;
    _scenes.EndOfFrame();
    _lastFrameStart = Now();
    while (!_quit && (_config.frames < 0 || _clock.frameCount() < _config.frames)) RunFrame();
    _settings.Flush();
    return 0;
}

// The order of a frame, written down here and nowhere else.
void Application::RunFrame() {
    PollEvents();
    AdvanceClock();
    StepPhysics();
    _graph.RunStart();
    _graph.RunUpdate();
    _tasks.RunFrame();
    _tweens.Update(_clock.deltaTime());
    _graph.RunLateUpdate();
    Draw();
    _graph.ProcessRemovals();
    _scenes.EndOfFrame();
}

void Application::PollEvents() {
    _input.BeginFrame();
}

void Application::AdvanceClock() {
    if (_config.headless) {
        _clock.Advance(Clock::kFixedStep);
        return;
    }
    // Paced to the target frame rate (60 when none is set); long stalls count as one slow frame.
    const int fps = _clock.targetFrameRate() > 0 ? _clock.targetFrameRate() : 60;
    const double period = 1.0 / fps;
    double now = Now();
    if (now - _lastFrameStart < period) {
        std::this_thread::sleep_for(std::chrono::duration<double>(period - (now - _lastFrameStart)));
        now = Now();
    }
    const double elapsed = std::min(now - _lastFrameStart, 0.1);
    _lastFrameStart = now;
    _clock.Advance(elapsed);
}

void Application::StepPhysics() {}

void Application::Draw() {}

void Application::SetPaused(bool paused) {
    _graph.BroadcastPause(paused);
}

} // namespace engine
