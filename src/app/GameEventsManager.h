/*
 * Offers progress hooks on a class-wide singleton, registered by the inherited Awake, and passes
 * each event to an analytics object supplied at construction.
 */
#pragma once

#include "app/Singleton.h"

#include <string>

namespace engine {
class PublisherAnalytics;
}

// Forwards game and level progress to the publisher's analytics service.
class GameEventsManager : public tessel::Singleton<GameEventsManager> {
public:
    explicit GameEventsManager(engine::PublisherAnalytics& analytics) : _analytics(analytics) {}

    virtual void OnGameStarted();
    virtual void OnGameLevelStarted(const std::string& levelId);
    virtual void OnGameFinished(float score);
    virtual void OnGameLevelFinished(bool completedLevel, float score, const std::string& levelId);

private:
    // Held by reference, so the service must outlive this component.
    engine::PublisherAnalytics& _analytics;
};
