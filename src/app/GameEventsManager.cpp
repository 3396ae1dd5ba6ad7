/*
 * Turns four progress events into the service's GameStarted and GameFinished calls, told apart by
 * their arguments.
 */
#include "app/GameEventsManager.h"

#include "platform/PublisherAnalytics.h"

void GameEventsManager::OnGameStarted() {
    // The empty optional marks a start that names no level.
    _analytics.GameStarted(std::nullopt);
}

void GameEventsManager::OnGameLevelStarted(const std::string& levelId) {
    _analytics.GameStarted(levelId);
}

void GameEventsManager::OnGameFinished(float score) {
    _analytics.GameFinished(score);
}

void GameEventsManager::OnGameLevelFinished(bool completedLevel, float score, const std::string& levelId) {
    _analytics.GameFinished(completedLevel, score, levelId);
}
