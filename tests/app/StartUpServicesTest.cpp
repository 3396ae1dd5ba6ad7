/*
 * Runs the start-up components inside a TestApp and looks at what they leave behind: the log, the
 * scenes, and the analytics reports in memory and on disk. TesselMain is added first in the logger
 * and ads tests, and only then are the static facades called. The analytics tests give the app a
 * temporary folder and read its report file after the app has gone.
 */
#include "app/GameEventsManager.h"
#include "app/TesselAds.h"
#include "app/TesselAnalytics.h"
#include "app/TesselLogger.h"
#include "app/TesselMain.h"
#include "platform/PublisherAnalytics.h"
#include "support/TestApp.h"

#include <fstream>
#include <gtest/gtest.h>

TEST(TesselMain, FirstCopyCreatesTheServicesAndLaterCopiesRemoveThemselves) {
    TestApp t;
    auto& first = t.Root("main1").AddComponent<Tessel::TesselMain>(t.app().sceneGraph());
    auto& secondNode = t.Root("main2");
    secondNode.AddComponent<Tessel::TesselMain>(t.app().sceneGraph());
    EXPECT_EQ(Tessel::TesselMain::instance(), &first);
    // The second copy is already marked as destroyed here, before any frame has run. The first
    // copy's scene is checked after one frame.
    EXPECT_TRUE(secondNode.IsDestroyed());
    t.Frames(1);
    EXPECT_EQ(&first.node().scene(), &t.app().sceneGraph().persistentScene());

    Tessel::TesselLogger::Info("through the facade");
    EXPECT_EQ(t.log().Count("through the facade"), 1);
}

TEST(TesselLogger, AssertWritesOnlyWhenTheConditionFails) {
    TestApp t;
    t.Root("main").AddComponent<Tessel::TesselMain>(t.app().sceneGraph());
    Tessel::TesselLogger::Assert(true, "fine");
    // Also shows that creating TesselMain writes nothing to the log, which the count of one line
    // further down depends on.
    EXPECT_TRUE(t.log().lines().empty());
    Tessel::TesselLogger::Assert(false, "broken check");
    ASSERT_EQ(t.log().lines().size(), 1u);
    EXPECT_EQ(t.log().lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(t.log().lines()[0].text, "broken check");
    // Passing null must not silence the facade: the next message still reaches the log.
    Tessel::TesselLogger::InitialiseLogger(nullptr);
    Tessel::TesselLogger::Info("still here");
    EXPECT_EQ(t.log().Count("still here"), 1);
}

TEST(TesselAds, NeverCallsBack) {
    TestApp t;
    t.Root("main").AddComponent<Tessel::TesselMain>(t.app().sceneGraph());
    bool called = false;
    Tessel::TesselAds::ShowInterstitial([&] { called = true; });
    Tessel::TesselAds::ShowRewardedVideo([&] { called = true; });
    // No frame is run, so this covers callbacks made during the two calls themselves.
    EXPECT_FALSE(called);
}

TEST(GameEventsManager, ReportsReachThePublisherSinkAsGiven) {
    TempDir dir;
    {
        TestApp t(dir.path());
        auto& events = t.Root("events").AddComponent<GameEventsManager>(t.app().analytics());
        events.OnGameStarted();
        events.OnGameLevelStarted("Level3");
        events.OnGameLevelFinished(false, 0, "Level3");
        const auto& reports = t.app().analytics().reports();
        // Stops the test if a report is missing, since the lines below index into the list.
        ASSERT_EQ(reports.size(), 3u);
        EXPECT_FALSE(reports[0].level.has_value());
        EXPECT_EQ(reports[1].level, "Level3");
        EXPECT_EQ(reports[2].kind, "game_finished");
        EXPECT_EQ(reports[2].completed, false);
        EXPECT_EQ(reports[2].score, 0.0f);
    }
    // The app was destroyed at the end of the block above, so the file is read once nothing is
    // writing to it.
    std::ifstream in(dir.path() / "analytics.jsonl");
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    // A level start shares the event name "game_started" with the start of the game; only the
    // level tells them apart.
    EXPECT_EQ(lines[1], R"({"event":"game_started","level":"Level3"})");
    EXPECT_EQ(lines[2], R"({"completed":false,"event":"game_finished","level":"Level3","score":0.0})");
}

TEST(GameEventsManager, OnlyTheLatestReportsStayInMemoryWhileTheFileKeepsThemAll) {
    TempDir dir;
    constexpr size_t kept = engine::PublisherAnalytics::kKept;
    {
        TestApp t(dir.path());
        auto& events = t.Root("events").AddComponent<GameEventsManager>(t.app().analytics());
        // Six more than memory holds, so Level1 to Level6 drop out and Level7 becomes the oldest
        // one left.
        for (size_t i = 1; i <= kept + 6; ++i) events.OnGameLevelStarted("Level" + std::to_string(i));
        const auto& reports = t.app().analytics().reports();
        ASSERT_EQ(reports.size(), kept);
        EXPECT_EQ(reports.front().level, "Level7") << "the oldest go first";
        EXPECT_EQ(reports.back().level, "Level" + std::to_string(kept + 6));
    }
    std::ifstream in(dir.path() / "analytics.jsonl");
    size_t lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    // The limit applies to memory alone, so the file has a line for each report, including the six
    // dropped ones.
    EXPECT_EQ(lines, kept + 6);
}
