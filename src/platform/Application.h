#pragma once

#include "platform/AppConfig.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/PointerTimeline.h"
#include "platform/PublisherAnalytics.h"
#include "platform/SceneGraph.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/StreamLogSink.h"
#include "platform/TaskScheduler.h"
#include "platform/Template.h"
#include "platform/TweenManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Window.h"
#include "platform/vibration/Vibrator.h"

#include <memory>
#include <string>

namespace engine {

// Owns every engine service and runs the frames.
class Application {
public:
    explicit Application(AppConfig config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const AppConfig& config() const { return _config; }
    Clock& clock() { return _clock; }
    Settings& settings() { return _settings; }
    PublisherAnalytics& analytics() { return _analytics; }
    SceneGraph& sceneGraph() { return _graph; }
    SceneManager& scenes() { return _scenes; }
    TaskScheduler& tasks() { return _tasks; }
    TweenManager& tweens() { return _tweens; }
    TemplateRegistry& templates() { return _templates; }
    Input& input() { return _input; }
    // The drawn area in pixels: the window's drawable size, or the configured size when headless.
    Screen& screen() { return _screen; }
    // Null when headless.
    Window* window() { return _window.get(); }
    Renderer& renderer() { return *_renderer; }
    SpriteLibrary& sprites() { return _renderer->sprites(); }
    // Why the run cannot start (no display, a missing font); empty when all is well. Run refuses to
    // start while it is set.
    const std::string& startupError() const { return _startupError; }
    PhysicsWorld& physics() { return _physics; }
    // The sound output: silent (with real timing) when headless or when no output opens.
    AudioDevice& audio() { return *_audio; }
    // For tests and tools that need another output; call before any audio source exists.
    void UseAudioDevice(std::unique_ptr<AudioDevice> device) { _audio = std::move(device); }
    // Game-controller rumble; headless runs record the requests instead.
    Vibrator& vibrator() { return *_vibrator; }

    // Loads `firstScene` and runs until the frame limit or a quit request; returns the exit status.
    int Run(const std::string& firstScene);
    // One frame, in the engine's fixed order of phases.
    void RunFrame();
    void Quit() { _quit = true; }
    bool quitRequested() const { return _quit; }
    // Stops game time (physics, frame tasks, tweens and game-time waits stand still) and holds every
    // sound; the components hear it through OnApplicationPause. The interface keeps running on
    // unscaled time.
    void SetPaused(bool paused);
    bool paused() const { return _paused; }
    // The window fills the screen or not; a headless run only remembers the choice.
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    // Replays a scripted pointer instead of (or on top of) the real one.
    void SetPointerTimeline(PointerTimeline timeline) { _timeline = std::move(timeline); }

private:
    void CheckDataDir();
    void CheckDataFiles();
    void ReportLostFiles();
    void ReportLostFiles(const std::string& log, const std::string& analytics);
    void PollEvents();
    void RecordInput(int64_t frame);
    void AdvanceClock();
    void StepPhysics();
    void Draw();
    bool WriteScreenshot();

    AppConfig _config;
    std::unique_ptr<StreamLogSink> _logSink;
    std::unique_ptr<ScopedLogSink> _logAttachment;
    // Held until every other service is gone, so no second run writes in it meanwhile.
    DataFolder _dataFolder;
    Clock _clock;
    Settings _settings;
    PublisherAnalytics _analytics;
    Input _input;
    // A replay is driven by its timeline alone: the window's own pointer, key and focus events (another
    // window appearing on the display, a stray mouse) land here instead, so a replay repeats exactly.
    Input _windowInputDuringReplay;
    TemplateRegistry _templates;
    TaskScheduler _tasks{_clock};
    TweenManager _tweens;
    // Before the scene graph, so every audio source is gone before its device.
    std::unique_ptr<AudioDevice> _audio;
    std::unique_ptr<Vibrator> _vibrator;
    // Before the scene graph, so every body is gone before its world.
    PhysicsWorld _physics;
    Screen _screen{_config.windowWidth, _config.windowHeight};
    std::unique_ptr<Window> _window;
    // Before the scene graph, so every camera and renderer component is gone before the renderer.
    std::unique_ptr<Renderer> _renderer;
    std::string _startupError;
    SceneGraph _graph{*this};
    SceneManager _scenes{_graph};
    std::optional<PointerTimeline> _timeline;
    std::unique_ptr<PointerRecorder> _recorder;
    double _lastFrameStart = 0;
    // False when the log or the analytics cannot be written: the exit status says so.
    bool _everythingKept = true;
    // Whether the log's and the analytics' trouble has been told, so each is told once.
    bool _toldLog = false;
    bool _toldAnalytics = false;
    bool _quit = false;
    bool _paused = false;
    bool _fullscreen = false;
};

} // namespace engine
