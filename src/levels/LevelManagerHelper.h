#pragma once

#include "app/Singleton.h"

#include <cstdint>

namespace engine {
class SceneGraph;
}

// Survives scene loads to carry the record being restarted, so a random-tail level replays itself,
// and which level the next game scene plays when it is not the stored one.
class LevelManagerHelper : public tessel::Singleton<LevelManagerHelper> {
public:
    explicit LevelManagerHelper(engine::SceneGraph& graph) : _graph(graph) {}

    int32_t currentLevelIndex = 0;
    bool isRestarting = false;
    // A level picked on the map or the command line; 0 plays the stored level number.
    int32_t chosenLevel = 0;
    // A scripted run leaves the player's stored progress exactly as it found it.
    bool keepStoredProgress = false;
    // The next game scene opens on the home screen (the first one of a run, and after "home").
    bool showHome = true;
    // The scene was left under a fade, so the next one starts covered and clears.
    bool fadeIn = false;
    // Lessons show this run (not on a scripted one unless it asked for the tutorial); with
    // `everyLesson` each shows again whatever the settings say. The run's own, one bit per lesson.
    bool showLessons = false;
    bool everyLesson = false;
    uint32_t lessonsThisRun = 0;

protected:
    void Start() override;

private:
    engine::SceneGraph& _graph;
};
