#pragma once

#include "platform/AsyncOperation.h"
#include "platform/FrameTask.h"
#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Application;
class Component;
class Image;
class Text;
} // namespace engine

enum class LoadingPhase : int32_t { LOAD_MAIN_GAME = 0, LOAD_STARTING_SCENE = 1, DONE = 2 };

// Loads the game scene behind the loading scene's progress display and remembers, for the
// rest of the run, that this start-up load has happened. All state is class-wide.
class StaticSceneLoader {
public:
    static constexpr uint32_t MAINGAME_SCENE_LOADED = 1;

    static inline bool initialised = false;
    static inline std::vector<std::function<void()>> OnCompleteAllTasks;

    static bool SetNewOwner(engine::Component& obj, engine::Ref<engine::Text> statusText,
                            engine::Ref<engine::Image> progressBar);
    static void ResetAll();
    static void Update();
    static void LoadScene(const std::string& scene);
    static void LoadScene(int sceneIndex);
    static bool CheckForInitialisation();

    // The engine whose scenes the loader loads; set once the application exists.
    static void UseApplication(engine::Application* app) { _app = app; }

    static LoadingPhase currentPhase() { return phase; }
    static uint32_t loadedFlags() { return loaded; }

private:
    static engine::FrameTask LoadSharedAssets();
    static void OnSharedAssetsSceneLoaded(engine::AsyncOperation& obj);
    static bool isPhaseLoaded(uint32_t i) { return (i & loaded) != 0; }
    static void ShowProgress(float progress);

    static inline engine::Ref<engine::Text> status;
    static inline engine::Ref<engine::Image> progress;
    static inline LoadingPhase phase = LoadingPhase::LOAD_MAIN_GAME;
    static inline uint32_t loaded = 0;
    static inline std::shared_ptr<engine::AsyncOperation> async;
    static inline std::string PREFIX_STATUS;
    static inline engine::Ref<engine::Component> owner;
    static inline engine::Application* _app = nullptr;
};
