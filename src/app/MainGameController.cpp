/*
 * Applies the frame settings at wake-up unless StaticSceneLoader has just requested the loading
 * scene instead.
 */
#include "app/MainGameController.h"

#include "app/StaticSceneLoader.h"
#include "platform/Application.h"

void MainGameController::Awake() {
    if (StaticSceneLoader::CheckForInitialisation()) return;
    app().clock().SetTargetFrameRate(60);
    app().clock().SetSleepTimeout(-1);
}
