#include "platform/Application.h"

#include "platform/DebugCheck.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/OutputFile.h"
#include "platform/QuitSignals.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Screenshot.h"
#include "platform/vibration/RecordingVibrator.h"
#include "platform/vibration/SdlRumbleVibrator.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Another run holds the folder: this one reads and writes nothing in it, not even the settings, whose
// loading may tidy files the other run is writing.
std::filesystem::path InData(const DataFolder& folder, const std::string& file, bool readOnly = false) {
    const auto state = folder.state();
    return state == DataFolder::State::Ours || (readOnly && state == DataFolder::State::Unusable)
               ? folder / file
               : std::filesystem::path{};
}

std::unique_ptr<AudioDevice> OpenAudio(const AppConfig& config, const Clock& clock) {
    if (!config.headless)
        if (auto device = OpenAlAudioDevice::Open(clock)) return device;
    return std::make_unique<NullAudioDevice>(clock);
}

std::unique_ptr<Vibrator> OpenVibrator(const AppConfig& config) {
    if (config.headless) return std::make_unique<RecordingVibrator>();
    return std::make_unique<SdlRumbleVibrator>();
}

// Body text is DejaVu Sans (fonts-dejavu-core); the bold face, which titles, numbers and floating
// words use, is the rounded Quicksand Bold of fonts-quicksand when it is installed, else DejaVu Sans
// Bold. The configuration may name other files.
Renderer::FontFiles ChosenFonts(const AppConfig& config) {
    Renderer::FontFiles fonts;
    std::error_code ec;
    if (std::filesystem::exists(Renderer::kDisplayFont, ec)) fonts.bold = Renderer::kDisplayFont;
    if (!config.regularFont.empty()) fonts.regular = config.regularFont;
    if (!config.boldFont.empty()) fonts.bold = config.boldFont;
    return fonts;
}

} // namespace

Application::Application(AppConfig config)
    : _config(std::move(config)),
      _logSink(std::make_unique<StreamLogSink>(!_config.quiet,
                                               _config.verbose ? LogLevel::Info : LogLevel::Warning, true)),
      _logAttachment(std::make_unique<ScopedLogSink>(*_logSink)),
      _dataFolder(_config.dataDir, _config.lockDataDir),
      // An unusable folder's settings are still read, so the player sees the progress that cannot be saved.
      _settings(InData(_dataFolder, _config.settingsFile, true)),
      _analytics(InData(_dataFolder, _config.analyticsFile)), _fullscreen(_config.fullscreen) {
    Time::_clock = &_clock;
    if (_dataFolder.state() == DataFolder::State::Taken) {
        _startupError = "the game is already running with the data folder " + _config.dataDir.string() +
                        "; this one stops without touching it";
        _audio = std::make_unique<NullAudioDevice>(_clock);
        _vibrator = std::make_unique<RecordingVibrator>();
        return;
    }
    CheckDataDir();
    if (_config.seed) {
        Random::Seed(*_config.seed);
        Log::Info("random seed " + std::to_string(*_config.seed));
    }
    if (!_config.headless) {
        _window = Window::Create(_config, _startupError);
        if (_window)
            _screen.SetSize(_window->drawableWidth(), _window->drawableHeight());
        else
            _startupError += "; run with --headless to play without a window";
    }
    std::string renderError;
    _renderer = std::make_unique<Renderer>(_screen, _window.get(), ChosenFonts(_config), _config.cookedArtDir,
                                           renderError);
    if (_startupError.empty()) _startupError = renderError;
    _renderer->KeepLastFrame(!_config.screenshotFile.empty());
    // A run that cannot start opens no sound output, so its one error line stands alone.
    _audio = _startupError.empty() ? OpenAudio(_config, _clock) : std::make_unique<NullAudioDevice>(_clock);
    _vibrator = OpenVibrator(_config);
    if (!_config.recordFile.empty()) {
        _recorder = std::make_unique<PointerRecorder>(_config.recordFile, _config.seed);
        // A recording asked for and not made is a failed run, not a warning in passing.
        if (!_recorder->ok() && _startupError.empty()) _startupError = _recorder->error();
    }
}

void Application::CheckDataDir() {
    if (_dataFolder.state() == DataFolder::State::Ours) {
        CheckDataFiles();
        return;
    }
    if (_dataFolder.state() != DataFolder::State::Unusable) return;
    // One line for everything the folder should hold: the settings, the log and the analytics.
    Log::Error("progress cannot be saved in " + _config.dataDir.string() + ": " + _dataFolder.problem() +
               "; the game runs, but nothing it writes is kept");
    _settings.StopSaving();
}

void Application::CheckDataFiles() {
    // A writable folder may still hold a folder, a pipe or a read-only file where the log or the
    // analytics go. They are only looked at here: nothing is written before the game has started.
    const std::string log = OutputFile::Check(_dataFolder / _config.logFile);
    if (!log.empty()) _toldLog = true;
    ReportLostFiles(log, _analytics.fileProblem());
}

// Once the log or the analytics stops being written (a full disk, a file-size limit), the player hears
// of it once, as of a file that did not open.
void Application::ReportLostFiles() {
    ReportLostFiles(_toldLog ? std::string() : _logSink->fileProblem(),
                    _toldAnalytics ? std::string() : _analytics.fileProblem());
}

void Application::ReportLostFiles(const std::string& log, const std::string& analytics) {
    std::string what;
    std::string why;
    const auto add = [&](const char* name, const std::string& file, const std::string& problem, bool& told) {
        if (problem.empty()) return;
        told = true;
        what += (what.empty() ? "" : " and ") + std::string(name);
        why += (why.empty() ? "" : ", ") + file + " " + problem;
    };
    add("the log", _config.logFile, log, _toldLog);
    add("the analytics", _config.analyticsFile, analytics, _toldAnalytics);
    if (what.empty()) return;
    Log::Error(what + " cannot be saved in " + _config.dataDir.string() + ": " + why +
               "; the game runs and keeps its progress, but not " + what);
    _everythingKept = false;
}

Application::~Application() {
    _graph.DestroyEverything();
    _settings.Flush();
    if (Time::_clock == &_clock) Time::_clock = nullptr;
}

int Application::Run(const std::string& firstScene) {
    if (!_startupError.empty()) return 1;
    // Caught from the start, so a signal that comes as the first scene loads also ends the run saving.
    const QuitSignals signals(!_window);
    if (!_scenes.LoadScene(firstScene)) return 1;
    // The game has started: from here on its log is kept (a run that refuses to start leaves the
    // last run's log as it was).
    if (_dataFolder.state() == DataFolder::State::Ours && !_toldLog)
        _logSink->OpenFile(_dataFolder / _config.logFile);
    _scenes.EndOfFrame();
    Host::RunFrames([this, &signals] {
        if (_quit || (_config.frames >= 0 && _clock.frameCount() >= _config.frames)) return false;
        RunFrame();
        ReportLostFiles();
        if (signals.received()) Quit();
        return true;
    });
    const bool flushed = _settings.Flush();
    ReportLostFiles();
    const bool saved = flushed && _settings.saved() && _everythingKept;
    const bool recorded = !_recorder || _recorder->ok();
    if (!recorded) Log::Error(_recorder->error());
    const bool shot = WriteScreenshot();
    return saved && recorded && shot ? 0 : 1;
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
    if constexpr (DebugCheck::kEnabled) _graph.CheckGraph();
}

void Application::PollEvents() {
    if (_window && !_window->PumpEvents(_timeline ? _windowInputDuringReplay : _input, _screen)) Quit();
    const int64_t frame = _clock.frameCount() + 1;
    if (_timeline) _timeline->Apply(frame, _input);
    if (_recorder) RecordInput(frame);
    _input.BeginFrame();
    _vibrator->Update();
}

void Application::RecordInput(int64_t frame) {
    _recorder->Record(frame, _input.pendingPosition(), _input.pendingHeld());
    for (const Input::KeyChange& change : _input.pendingKeyChanges())
        _recorder->RecordKey(frame, change.key, change.down);
    for (const Input::ButtonChange& change : _input.pendingButtonChanges())
        _recorder->RecordButton(frame, change.button, change.down);
    if (_input.pendingFocusLost()) _recorder->RecordFocusLost(frame);
    if (_input.pendingScroll() != 0) _recorder->RecordScroll(frame, _input.pendingScroll());
}

void Application::AdvanceClock() {
    if (_config.headless) {
        _clock.Advance(Clock::kFixedStep);
        return;
    }
    // Paced to the target frame rate (60 when none is set); long stalls count as one slow frame.
    // The first frame starts at once and counts as one period: nothing came before it to pace.
    const int fps = _clock.targetFrameRate() > 0 ? _clock.targetFrameRate() : 60;
    const double period = 1.0 / fps;
    double now = Now();
    if (_clock.frameCount() == 0) _lastFrameStart = now - period;
    // While a scene loads in the background the frames only show its progress, and the first frame of
    // a scene just loaded is the one the player waited for: waiting for the clock there holds them back.
    const bool waited = _scenes.LoadingInBackground() || _scenes.JustActivated();
    if (now - _lastFrameStart < period && !waited && !Host::kDisplayPaces) {
        std::this_thread::sleep_for(std::chrono::duration<double>(period - (now - _lastFrameStart)));
        now = Now();
    }
    const double elapsed = std::min(now - _lastFrameStart, 0.1);
    _lastFrameStart = now;
    // A timeline counts frames, so a recorded run and its replay both keep the fixed clock and play
    // out the same way.
    _clock.Advance(_timeline || _recorder ? Clock::kFixedStep : elapsed);
}

void Application::StepPhysics() {
    _physics.Advance(_clock.deltaTime());
}

void Application::Draw() {
    if (_config.headless && !_config.drawWhenHeadless) return;
    _physics.PlaceBodiesForDrawing();
    _renderer->RenderFrame(_graph);
    _physics.RestoreBodiesAfterDrawing();
}

bool Application::WriteScreenshot() {
    if (_config.screenshotFile.empty()) return true;
    std::string error;
    if (Screenshot::WritePng(_renderer->ReadLastFrame(), _config.screenshotFile, error)) return true;
    Log::Error(error + (_window ? "" : " (headless runs draw no frames)"));
    return false;
}

void Application::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    _clock.SetTimeScale(paused ? 0.0f : 1.0f);
    _audio->SetPaused(paused);
    _graph.BroadcastPause(paused);
}

void Application::SetFullscreen(bool fullscreen) {
    _fullscreen = fullscreen;
    if (_window) _window->SetFullscreen(fullscreen);
}

bool Application::fullscreen() const {
    return _window ? _window->fullscreen() : _fullscreen;
}

} // namespace engine
