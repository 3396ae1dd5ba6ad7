/*
 * Checks how the reached level, stars and best scores are kept in an engine::Settings file. A test
 * puts one or more PlayerProgress objects on a Settings in a TempDir; objects on the same Settings
 * differ in their track, the set of keys they use. Changes are checked through the same object or
 * through a second Settings opened on the file, which shows what reached the disk.
 */
#include "levels/PlayerProgress.h"

#include "app/LevelNumber.h"
#include "platform/Settings.h"
#include "support/TestApp.h"

#include <fstream>
#include <gtest/gtest.h>
#include <limits>

TEST(PlayerProgress, AFileFromBeforeStarsLoadsWithNoneAndKeepsItsOtherValues) {
    TempDir dir;
    const auto file = dir.path() / "settings.json";
    std::ofstream(file) << R"({"CurrentLevel": 7, "_audio_settings": 1, "_vibration": 0})";
    engine::Settings settings(file);
    PlayerProgress progress(settings);
    EXPECT_EQ(progress.CurrentLevel(), 7);
    EXPECT_EQ(progress.Stars(3), 0);
    EXPECT_EQ(progress.BestScore(3), 0);
    EXPECT_TRUE(progress.RecordWin(3, 2, 400));
    const engine::Settings reread(file);
    EXPECT_EQ(reread.GetInt("_audio_settings", 2), 1);
    EXPECT_EQ(reread.GetInt("_vibration", 1), 0);
    // PlayerProgress takes a non-const Settings, hence the cast. reread is itself const, so this
    // may only read.
    EXPECT_EQ(PlayerProgress(const_cast<engine::Settings&>(reread)).Stars(3), 2) << "written at once";
}

TEST(PlayerProgress, KeepsTheBetterStarsAndScoreOfEachWin) {
    TempDir dir;
    engine::Settings settings(dir.path() / "settings.json");
    PlayerProgress progress(settings);
    struct Win {
        int stars, score;
        bool newBest;
        int keptStars, keptBest;
    };
    // The wins build on one another, so their order matters. Stars and score are kept apart: 1
    // star with 800 after 2 stars with 500 raises the score and leaves the 2 stars. The result
    // follows the score alone: 3 stars with 100 gives false although the stars rise.
    for (const auto w : {Win{2, 500, true, 2, 500}, Win{1, 800, true, 2, 800}, Win{3, 100, false, 3, 800},
                         Win{3, 800, false, 3, 800}}) {
        EXPECT_EQ(progress.RecordWin(4, w.stars, w.score), w.newBest) << w.stars << " " << w.score;
        EXPECT_EQ(progress.Stars(4), w.keptStars);
        EXPECT_EQ(progress.BestScore(4), w.keptBest);
    }
    EXPECT_EQ(progress.Stars(5), 0) << "another level keeps its own";
}

TEST(PlayerProgress, ReachingOnlyGrowsAndResetStartsOverButKeepsTheSoundSettingsAndTheOtherTrack) {
    TempDir dir;
    engine::Settings settings(dir.path() / "settings.json");
    PlayerProgress progress(settings);
    PlayerProgress shooting(settings, PlayerProgress::SHOOTING);
    progress.Reach(6);
    progress.Reach(3);
    EXPECT_EQ(progress.CurrentLevel(), 6);
    progress.RecordWin(2, 3, 900);
    EXPECT_EQ(shooting.CurrentLevel(), 1) << "the tracks keep apart";
    EXPECT_EQ(shooting.Stars(2), 0);
    shooting.Reach(4);
    shooting.RecordWin(2, 1, 50);
    settings.SetInt("_audio_settings", 0);
    // The sound setting and the other track's values are stored before this, so the checks below
    // can tell clearing one track's keys from emptying the file.
    progress.Reset();
    const engine::Settings reread(dir.path() / "settings.json");
    EXPECT_FALSE(reread.HasKey("CurrentLevel"));
    EXPECT_FALSE(reread.HasKey("Stars_2"));
    EXPECT_FALSE(reread.HasKey("BestScore_2"));
    EXPECT_EQ(reread.GetInt("_audio_settings", 2), 0);
    EXPECT_EQ(reread.GetInt("ShootingLevel", 1), 4);
    EXPECT_EQ(reread.GetInt("ShootingStars_2", 0), 1);
    EXPECT_EQ(progress.CurrentLevel(), 1);
    shooting.Reset();
    EXPECT_EQ(shooting.CurrentLevel(), 1);
    EXPECT_EQ(shooting.BestScore(2), 0);
}

TEST(PlayerProgress, AStoredLevelIsReadWithinTheLevelNumbersAndReachingStopsAtTheHighest) {
    constexpr int top = LevelNumber::kHighest;
    struct Case {
        int stored, read;
    };
    for (const auto c : {Case{7, 7}, Case{0, 1}, Case{-3, 1}, Case{std::numeric_limits<int>::min(), 1},
                         Case{top, top}, Case{top + 1, top}, Case{std::numeric_limits<int>::max(), top}}) {
        TempDir dir;
        engine::Settings settings(dir.path() / "settings.json");
        for (const auto& track : {PlayerProgress::MAIN, PlayerProgress::SHOOTING}) {
            settings.SetInt(track.levelKey, c.stored);
            EXPECT_EQ(PlayerProgress(settings, track).CurrentLevel(), c.read) << c.stored;
        }
    }
    TempDir dir;
    engine::Settings settings(dir.path() / "settings.json");
    PlayerProgress progress(settings);
    progress.Reach(top + 5);
    // Reads the raw number, since CurrentLevel() would hide a stored top + 5 by limiting it on
    // reading.
    EXPECT_EQ(settings.GetInt(PlayerProgress::CURRENT_LEVEL_KEY, 0), top)
        << "the stored number stays readable";
}
