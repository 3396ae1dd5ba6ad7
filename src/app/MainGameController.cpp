/*
 * Applies the frame and sleep settings only once the start-up load is done.
 */
#include "app/MainGameController.h"

#include "app/StaticSceneLoader.h"
#include "platform/Clock.h"

void MainGameController::Awake() {
    if (StaticSceneLoader::CheckForInitialisation()) return;
    _clock.SetTargetFrameRate(60);
    _clock.SetSleepTimeout(-1);
}
