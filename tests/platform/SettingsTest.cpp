#include "platform/Settings.h"

#include "support/TestApp.h"

#include <fstream>
#include <gtest/gtest.h>

TEST(Settings, RoundTripThroughTheFile) {
    TempDir dir;
    {
        engine::Settings s(dir.path() / "settings.json");
        s.SetInt("CurrentLevel", 7);
        s.SetInt("_vibration", 0);
        ASSERT_TRUE(s.Flush());
    }
    engine::Settings again(dir.path() / "settings.json");
    EXPECT_EQ(again.GetInt("CurrentLevel", 1), 7);
    EXPECT_EQ(again.GetInt("_vibration", 1), 0);
    EXPECT_EQ(again.GetInt("missing", 42), 42);
}

TEST(Settings, CorruptFileIsMovedAsideAndDefaultsAreUsed) {
    for (const char* content : {"{\"CurrentLevel\": 3", "[1, 2]", "{\"CurrentLevel\": \"three\"}"}) {
        TempDir dir;
        const auto file = dir.path() / "settings.json";
        std::ofstream(file) << content;
        engine::CaptureLogSink log;
        engine::Settings s(file);
        EXPECT_EQ(s.GetInt("CurrentLevel", 1), 1) << content;
        EXPECT_TRUE(std::filesystem::exists(file.string() + ".broken")) << content;
        ASSERT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u) << content;
        const auto line = log.Texts(engine::LogLevel::Warning)[0];
        EXPECT_NE(line.find(file.string()), std::string::npos);
        EXPECT_NE(line.find(file.string() + ".broken"), std::string::npos);
    }
}

TEST(Settings, LeftoverTemporaryFileFromAnInterruptedFlushIsIgnored) {
    TempDir dir;
    const auto file = dir.path() / "settings.json";
    {
        engine::Settings s(file);
        s.SetInt("CurrentLevel", 4);
        ASSERT_TRUE(s.Flush());
    }
    std::ofstream(file.string() + ".tmp") << "{\"CurrentLev";
    engine::Settings s(file);
    EXPECT_EQ(s.GetInt("CurrentLevel", 1), 4);
    s.SetInt("CurrentLevel", 5);
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(engine::Settings(file).GetInt("CurrentLevel", 1), 5);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(Settings, UnwritableFolderReportsFailure) {
    engine::CaptureLogSink log;
    engine::Settings s("/proc/chainpop-no-such-folder/settings.json");
    s.SetInt("a", 1);
    EXPECT_FALSE(s.Flush());
    EXPECT_FALSE(log.Texts(engine::LogLevel::Error).empty());
}
