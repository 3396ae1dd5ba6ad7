#pragma once

#include "platform/AppConfig.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/PublisherAnalytics.h"
#include "platform/SceneGraph.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/StreamLogSink.h"
#include "platform/TaskScheduler.h"
#include "platform/Template.h"
#include "platform/TweenManager.h"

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

    // Loads `firstScene` and runs until the frame limit or a quit request; returns the exit status.
    int Run(const std::string& firstScene);
    // One frame, in the engine's fixed order of phases.
    void RunFrame();
    void Quit() { _quit = true; }
    bool quitRequested() const { return _quit; }
    void SetPaused(bool paused);

private:
    void PollEvents();
    void AdvanceClock();
    void StepPhysics();
    void Draw();

    AppConfig _config;
    std::unique_ptr<StreamLogSink> _logSink;
    std::unique_ptr<ScopedLogSink> _logAttachment;
    Clock _clock;
    Settings _settings;
    PublisherAnalytics _analytics;
    Input _input;
    TemplateRegistry _templates;
    TaskScheduler _tasks{_clock};
    TweenManager _tweens;
    SceneGraph _graph{*this};
    SceneManager _scenes{_graph};
    double _lastFrameStart = 0;
    bool _quit = false;
};

} // namespace engine
