/*
 * Drives the start-up load of scene index 1 as a small state machine stepped by Update, with its
 * state shared class-wide. Once SetNewOwner has supplied an owner, Update starts the
 * LoadSharedAssets task on it; the task holds back activation, refreshes the text and bar each
 * frame and raises a flag in loaded. Update sees that flag, lets the scene activate and runs the
 * completion handlers.
 */
#include "app/StaticSceneLoader.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "util/GameUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

std::string FormatFloat(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

} // namespace

bool StaticSceneLoader::SetNewOwner(engine::Component& obj, engine::Ref<engine::Text> statusText,
                                    engine::Ref<engine::Image> progressBar) {
    // Naming the current owner again changes nothing: its text, bar and pending load stay in
    // place.
    if (owner.Refers(obj) && owner) {
        engine::Log::Info("<color=#FF9966>StaticSceneLoader trying to assign same owner... " +
                          obj.node().name() + "</color>");
        return false;
    }
    owner = engine::Ref<engine::Component>(obj);
    async.reset();
    status = statusText;
    progress = progressBar;
    PREFIX_STATUS.clear();
    engine::Log::Info("<color=#99FF66>StaticSceneLoader new owner assigned... scene:" +
                      obj.app().scenes().GetActiveScene().name() + ", owner:" + obj.node().name() +
                      "</color>");
    return true;
}

void StaticSceneLoader::ResetAll() {
    initialised = false;
    phase = LoadingPhase::LOAD_MAIN_GAME;
    loaded = 0;
}

void StaticSceneLoader::Update() {
    if (initialised) return;
    switch (phase) {
    case LoadingPhase::LOAD_MAIN_GAME:
        if (!owner) return;
        GameUtils::startProfileTimer();
        owner->StartTask(LoadSharedAssets());
        phase = LoadingPhase::LOAD_STARTING_SCENE;
        break;
    case LoadingPhase::LOAD_STARTING_SCENE:
        if (!isPhaseLoaded(MAINGAME_SCENE_LOADED)) return;
        GameUtils::catchProfileTime("Loading completed");
        phase = LoadingPhase::DONE;
        // Set before the handlers run, so a handler that calls CheckForInitialisation is not sent
        // back to the loading scene.
        initialised = true;
        if (async) async->SetAllowSceneActivation(true);
        // Iterates over a copy, so a handler may change the list while it runs.
        for (const auto& handler : std::vector(OnCompleteAllTasks)) handler();
        break;
    case LoadingPhase::DONE:
        break;
    }
}

engine::FrameTask StaticSceneLoader::LoadSharedAssets() {
    engine::Application* app = &owner->app();
    async = app->scenes().LoadSceneAsync(1);
    async->OnCompleted(&StaticSceneLoader::OnSharedAssetsSceneLoaded);
    async->SetAllowSceneActivation(false);
    // The task keeps its own shared pointer, because SetNewOwner may reset async between two
    // frames.
    const auto load = async;
    while (true) {
        if (load->isDone() || isPhaseLoaded(MAINGAME_SCENE_LOADED)) co_return;
        engine::Log::Info("<color=#99FF66>loading scene... " + std::to_string(loaded) +
                          " done:" + TrueFalse(load->isDone()) +
                          ", progress:" + FormatFloat(load->progress()) + "</color>");
        // Raised before ShowProgress, so this same pass already shows Done! and a full bar; the
        // next pass ends the task.
        if (load->progress() >= 0.9f) loaded |= MAINGAME_SCENE_LOADED;
        ShowProgress(load->progress());
        co_await engine::WaitForNextFrame{};
    }
}

void StaticSceneLoader::ShowProgress(float value) {
    if (isPhaseLoaded(MAINGAME_SCENE_LOADED)) {
        if (status) status->text = PREFIX_STATUS + "Done!";
        if (progress) progress->fillAmount = 1;
        return;
    }
    // Stretches 0 to 0.9 over the whole bar: a value of 0.45 gives a share of 0.5, shown as 50%.
    const float share = value / 0.9f;
    const auto percent = static_cast<long>(std::nearbyint(share * 100.0f));
    if (status) status->text = PREFIX_STATUS + "Loading... " + std::to_string(percent) + "%";
    if (progress) progress->fillAmount = std::clamp(share, 0.0f, 1.0f);
}

void StaticSceneLoader::OnSharedAssetsSceneLoaded(engine::AsyncOperation& obj) {
    engine::Log::Info(std::string("<color=#99FF66>Scene loaded. ") + TrueFalse(obj.allowSceneActivation()) +
                      "</color>");
}

void StaticSceneLoader::LoadScene(const std::string& scene) {
    GameUtils::FPS::paused = 60;
    if (_app) _app->scenes().LoadScene(scene);
}

void StaticSceneLoader::LoadScene(int sceneIndex) {
    GameUtils::FPS::paused = 60;
    if (_app) _app->scenes().LoadScene(sceneIndex);
}

// True tells the caller to stop its own set-up, as MainGameController does; false means the
// start-up load has completed.
bool StaticSceneLoader::CheckForInitialisation() {
    if (initialised) return false;
    LoadScene("Loading");
    return true;
}
