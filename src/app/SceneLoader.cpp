/*
 * Gives StaticSceneLoader a new owner and widgets, clears its phase and flags, then advances the
 * load from each Update.
 */
#include "app/SceneLoader.h"

#include "app/StaticSceneLoader.h"
#include "platform/Log.h"

void SceneLoader::Awake() {
    engine::Log::Info("SceneLoader Awake");
    StaticSceneLoader::SetNewOwner(*this, status, progress);
    StaticSceneLoader::ResetAll();
}

void SceneLoader::Update() {
    StaticSceneLoader::Update();
}

void SceneLoader::OnDisable() {
    engine::Log::Info("SceneLoader Disbaled");
}
