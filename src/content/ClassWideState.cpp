/*
 * Clears run-scoped static state by delegating to the owning classes, storing nothing itself.
 */
#include "content/ClassWideState.h"

#include "app/StaticSceneLoader.h"
#include "ui/Popups.h"
#include "ui/UIButton.h"

void ClassWideState::ResetForRun() {
    StaticSceneLoader::ResetAll();
    tessel::UIButton::ResetTouch();
    tessel::Popups::ForgetRun();
}
