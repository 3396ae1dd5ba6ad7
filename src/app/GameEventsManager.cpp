/*
 * Turns the start and end of games and levels into analytics calls; a level start passes its level
 * id, while a plain game start passes std::nullopt.
 */
#include "app/GameEventsManager.h"

#include "platform/Application.h"

void GameEventsManager::OnGameStarted() {
    app().analytics().GameStarted(std::nullopt);
}

void GameEventsManager::OnGameLevelStarted(const std::string& levelId) {
    app().analytics().GameStarted(levelId);
}

void GameEventsManager::OnGameFinished(float score) {
    app().analytics().GameFinished(score);
}

void GameEventsManager::OnGameLevelFinished(bool completedLevel, float score, const std::string& levelId) {
    app().analytics().GameFinished(completedLevel, score, levelId);
}
