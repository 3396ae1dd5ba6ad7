/*
 * Writes settings files by hand or through a first Settings object, then checks what the next one
 * loads, logs and leaves on disk. A file that can't be used is either moved to a free .broken
 * name, after which saving works, or left untouched, after which every tested Flush fails. Log
 * sinks are created before the Settings object they watch, so messages from loading are caught.
 * Each test works in its own temporary folder, except the one that needs a path where no folder
 * can be made.
 */
#include "platform/Settings.h"

#include "support/TestApp.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

using ::testing::AllOf;
using ::testing::HasSubstr;

namespace {

// A missing file gives an empty string rather than an error, so a .broken file that was never made
// shows up as a content mismatch.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(Settings, RoundTripThroughTheFile) {
    TempDir dir;
    {
        engine::Settings s(dir.path() / "settings.json");
        s.SetInt("CurrentLevel", 7);
        s.SetInt("_vibration", 0);
        ASSERT_TRUE(s.Flush());
    }
    // A second object on the same path can only know the values from the disk. The stored 0 is
    // read with default 1, which tells a saved zero apart from a missing key.
    engine::Settings again(dir.path() / "settings.json");
    EXPECT_EQ(again.GetInt("CurrentLevel", 1), 7);
    EXPECT_EQ(again.GetInt("_vibration", 1), 0);
    EXPECT_EQ(again.GetInt("missing", 42), 42);
}

TEST(Settings, BrokenContentIsMovedAsideWholeAndDefaultsAreUsed) {
    struct Case {
        std::string content;
        // The text expected right after the opening bracket of the warning; more may follow it.
        std::string reason;
    };
    // Columns count from 1: the first case has 18 characters, so its error is at column 19, just
    // past the end. 4294967302 is 2^32 + 6 and would pass for level 6 if cut to 32 bits;
    // 18446744073709551615 would become -1 in the same way. -2147483649 is one below the smallest
    // int.
    for (const auto& c : {
             Case{"{\"CurrentLevel\": 3", "it is not JSON: line 1, column 19: syntax error"},
             Case{"[1, 2]", "it is not a JSON object"},
             Case{"{\"CurrentLevel\": \"three\"}", "the value of \"CurrentLevel\" is not an integer"},
             Case{"{\"CurrentLevel\": 4294967302}",
                  "the value of \"CurrentLevel\" is outside the integer range"},
             Case{"{\"CurrentLevel\": 18446744073709551615}",
                  "the value of \"CurrentLevel\" is outside the integer range"},
             Case{"{\"CurrentLevel\": -2147483649}",
                  "the value of \"CurrentLevel\" is outside the integer range"},
             Case{"{\"CurrentLevel\": 1e309}", "it is not JSON: line 1, column 22: number overflow"},
             Case{"{\"\\u001b[2J\": 1.5}", "the value of \"\\u001b[2J\" is not an integer"},
         }) {
        TempDir dir;
        const auto file = dir.path() / "settings.json";
        // The unnamed stream closes at the end of this statement, so the content is on disk before
        // Settings opens the file.
        std::ofstream(file) << c.content;
        engine::CaptureLogSink log;
        engine::Settings s(file);
        // Nothing is salvaged from a broken file: even the case that starts with a readable level
        // 3 gives the default 1.
        EXPECT_EQ(s.GetInt("CurrentLevel", 1), 1) << c.content;
        EXPECT_EQ(ReadAll(file.string() + ".broken"), c.content) << "the original is kept whole";
        ASSERT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u) << c.content;
        EXPECT_THAT(log.Texts(engine::LogLevel::Warning)[0],
                    AllOf(HasSubstr(file.string() + " is unreadable (" + c.reason),
                          HasSubstr("moved it to " + file.string() + ".broken and using defaults")));
        // With the broken file moved away its name is free again, so saving is not blocked.
        EXPECT_TRUE(s.Flush());
        EXPECT_TRUE(s.saved());
    }
}

TEST(Settings, EachBrokenFileIsKeptUnderItsOwnNumber) {
    TempDir dir;
    const auto file = dir.path() / "settings.json";
    const auto broken = [&](const char* suffix) { return ReadAll(file.string() + suffix); };
    // None of the three words is JSON, so each round moves the file aside and frees the name for
    // the next one. An earlier .broken file must survive, hence the numbers from 2 up.
    for (const char* content : {"first", "second", "third"}) {
        std::ofstream(file) << content;
        engine::CaptureLogSink log;
        engine::Settings s(file);
    }
    EXPECT_EQ(broken(".broken"), "first");
    EXPECT_EQ(broken(".broken.2"), "second");
    EXPECT_EQ(broken(".broken.3"), "third");
}

TEST(Settings, AFileThatCannotBeReadOrMovedIsNeverWrittenOver) {
    struct Case {
        std::string what;
        std::function<std::filesystem::path(const std::filesystem::path&)> make;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"a folder",
         [](const std::filesystem::path& dir) {
             std::filesystem::create_directory(dir / "settings.json");
             return dir / "settings.json";
         },
         "is a folder, not a regular file; using defaults, and it is left as it is: progress will not be "
         "saved"},
        {"a pipe",
         [](const std::filesystem::path& dir) {
             ::mkfifo((dir / "settings.json").c_str(), 0644);
             return dir / "settings.json";
         },
         "is a pipe, not a regular file"},
        {"too large",
         [](const std::filesystem::path& dir) {
             // The content would parse if it were read: 17 << 20 is 17,825,792 spaces, over the
             // limit of 16,777,216 bytes, so size alone is the reason for refusal.
             std::ofstream(dir / "settings.json")
                 << "{\"CurrentLevel\": 9" << std::string(17 << 20, ' ') << "}";
             return dir / "settings.json";
         },
         "is larger than the 16 MiB a data file may have"},
        {"broken, with no room for the .broken name beside it",
         [](const std::filesystem::path& dir) {
             // The longest name a folder entry may have, so the name with .broken added is refused.
             const auto file = dir / std::string(255, 's');
             // The string value makes the file broken, which calls for a move, and the
             // 262-character target name makes that move fail.
             std::ofstream(file) << "{\"CurrentLevel\": \"seven\"}";
             return file;
         },
         "could not be moved to"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto file = c.make(dir.path());
        const auto before = std::filesystem::status(file).type();
        // Only a regular file has a size to compare; 0 stands for the folder and the pipe and
        // skips the size check below.
        const auto size = std::filesystem::is_regular_file(file) ? std::filesystem::file_size(file) : 0;
        engine::CaptureLogSink log;
        {
            // The inner block ends the object's life before the disk is checked, so anything its
            // destructor might write would be noticed too.
            engine::Settings s(file);
            s.SetInt("CurrentLevel", 2);
            EXPECT_FALSE(s.Flush()) << c.what;
            // The second call must fail like the first but add no second error to the log.
            EXPECT_FALSE(s.Flush()) << c.what;
            EXPECT_FALSE(s.saved()) << c.what;
        }
        EXPECT_EQ(std::filesystem::status(file).type(), before) << c.what;
        if (size) {
            EXPECT_EQ(std::filesystem::file_size(file), size) << c.what;
        }
        // With the 255-character name, adding .tmp makes a name the system refuses to look up. The
        // error code turns that into false instead of an exception.
        std::error_code ec;
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp", ec)) << c.what;
        ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u)
            << c.what << ": told once " << ::testing::PrintToString(log.Texts());
        EXPECT_THAT(log.Texts(engine::LogLevel::Error)[0], HasSubstr(c.line)) << c.what;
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
    // Half a save, as a process stopped in the middle of writing would leave it. The real file
    // beside it still holds level 4.
    std::ofstream(file.string() + ".tmp") << "{\"CurrentLev";
    engine::Settings s(file);
    EXPECT_EQ(s.GetInt("CurrentLevel", 1), 4);
    // The stale temporary file must not hinder the next save either, and that save leaves none
    // behind.
    s.SetInt("CurrentLevel", 5);
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(engine::Settings(file).GetInt("CurrentLevel", 1), 5);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(Settings, UnwritableFolderReportsFailure) {
    engine::CaptureLogSink log;
    // Folders can't be created under /proc, even by root, so this fails whichever user runs the
    // tests.
    engine::Settings s("/proc/chainpop-no-such-folder/settings.json");
    s.SetInt("a", 1);
    EXPECT_FALSE(s.Flush());
    EXPECT_FALSE(s.Flush());
    EXPECT_FALSE(s.saved());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u) << "the player is told once";
}
