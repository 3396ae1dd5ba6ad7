#pragma once

#include "rules/BoardRules.h"

#include <string>

namespace engine {
class Settings;
}

// The player's progress in the stored settings: the level number reached and, per won level, the
// best stars and the best score. Each value has its own integer key, so a file written before stars
// and scores were kept still loads: their keys are simply missing and read as none.
class PlayerProgress {
public:
    static constexpr const char* CURRENT_LEVEL_KEY = "CurrentLevel";
    static constexpr int MAX_STARS = BoardRules::kMaxStars;

    // Each way of playing has levels of its own and keeps its progress under keys of its own, so
    // winning in one never moves the other on.
    struct Track {
        const char* levelKey;
        const char* starsPrefix;
        const char* bestScorePrefix;
    };
    static constexpr Track MAIN{CURRENT_LEVEL_KEY, "Stars_", "BestScore_"};
    static constexpr Track SHOOTING{"ShootingLevel", "ShootingStars_", "ShootingBestScore_"};

    explicit PlayerProgress(engine::Settings& settings, const Track& track = MAIN)
        : _settings(settings), _track(track) {}

    // The stored level number, 1 when none (or a number below 1) is stored, and at most the highest
    // level number.
    int CurrentLevel() const;
    // 0 for a level never won.
    int Stars(int level) const;
    int BestScore(int level) const;

    // The level number reached grows to `level`, up to the highest level number; it never goes back.
    // Flushed at once.
    void Reach(int level);
    // Keeps the better of the stored and the new stars and score; flushed at once. True when the
    // score beats the stored best (a first win always does).
    bool RecordWin(int level, int stars, int score);
    // Back to a fresh start of this track: level 1, no stars and no scores; sound and other settings
    // and the other track stay.
    void Reset();

private:
    std::string StarsKey(int level) const { return _track.starsPrefix + std::to_string(level); }
    std::string BestScoreKey(int level) const { return _track.bestScorePrefix + std::to_string(level); }

    engine::Settings& _settings;
    Track _track;
};
