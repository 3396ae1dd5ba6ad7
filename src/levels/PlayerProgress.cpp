/*
 * Keeps one track's progress straight in the settings, with no cached copy. Reach and RecordWin
 * compare against the clamped reads, then flush.
 */
#include "levels/PlayerProgress.h"

#include "app/LevelNumber.h"
#include "platform/Settings.h"

#include <algorithm>

int PlayerProgress::CurrentLevel() const {
    // The settings file is the player's to edit; a number below 1 would name no record at all.
    return std::clamp(_settings.GetInt(_track.levelKey, 1), LevelNumber::kLowest, LevelNumber::kHighest);
}

int PlayerProgress::Stars(int level) const {
    return std::clamp(_settings.GetInt(StarsKey(level), 0), 0, MAX_STARS);
}

int PlayerProgress::BestScore(int level) const {
    return std::max(0, _settings.GetInt(BestScoreKey(level), 0));
}

void PlayerProgress::Reach(int level) {
    level = std::min(level, LevelNumber::kHighest);
    if (level <= CurrentLevel()) return;
    _settings.SetInt(_track.levelKey, level);
    _settings.Flush();
}

bool PlayerProgress::RecordWin(int level, int stars, int score) {
    // The key test makes a first win a new best even at score 0, which would not beat the 0 read
    // for a missing key.
    const bool newBest = !_settings.HasKey(BestScoreKey(level)) || score > BestScore(level);
    // A win stores at least one star, so 0 keeps meaning not won.
    _settings.SetInt(StarsKey(level), std::max(Stars(level), std::clamp(stars, 1, MAX_STARS)));
    if (newBest) _settings.SetInt(BestScoreKey(level), std::max(0, score));
    _settings.Flush();
    return newBest;
}

void PlayerProgress::Reset() {
    // Prefixes match from the key's start, so clearing Stars_ leaves ShootingStars_ alone.
    for (const std::string& key : _settings.Keys())
        if (key == _track.levelKey || key.starts_with(_track.starsPrefix) ||
            key.starts_with(_track.bestScorePrefix))
            _settings.DeleteKey(key);
    _settings.Flush();
}
