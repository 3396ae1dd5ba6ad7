/*
 * Checks how settings are loaded from and flushed to a JSON file, above all that no player's data
 * is lost on the way. A test prepares a file in a temporary folder, opens a Settings on it,
 * changes values and flushes, then reads the file again directly or through a second Settings.
 * Loading happens when the object is made, so the file, and the log sink where messages are
 * checked, have to be in place before that. Files that cannot be used are either moved aside under
 * a .broken name or left as they are with saving refused.
 */
#include "platform/Settings.h"

#include "support/TestApp.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/stat.h>

using ::testing::AllOf;
using ::testing::HasSubstr;

namespace {

// Gives an empty string for a file that is missing as well as for an empty one, so a test that
// must tell them apart also asks whether the file exists.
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
    // The first object is gone by now, so these values can come from the file alone. The fallbacks
    // differ from what was saved: a lost _vibration would read 1 and not 0.
    engine::Settings again(dir.path() / "settings.json");
    EXPECT_EQ(again.GetInt("CurrentLevel", 1), 7);
    EXPECT_EQ(again.GetInt("_vibration", 1), 0);
    EXPECT_EQ(again.GetInt("missing", 42), 42);
}

TEST(Settings, BrokenContentIsMovedAsideWholeAndDefaultsAreUsed) {
    struct Case {
        std::string content;
        std::string reason;
    };
    for (const auto& c : {
             // The text is 18 characters long, so column 19 is the place just past its end, where
             // the closing brace was expected.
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
        // The temporary stream closes at the end of this statement, so the whole content is in the
        // file before Settings opens it.
        std::ofstream(file) << c.content;
        engine::CaptureLogSink log;
        engine::Settings s(file);
        EXPECT_EQ(s.GetInt("CurrentLevel", 1), 1) << c.content;
        EXPECT_EQ(ReadAll(file.string() + ".broken"), c.content) << "the original is kept whole";
        ASSERT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u) << c.content;
        EXPECT_THAT(log.Texts(engine::LogLevel::Warning)[0],
                    AllOf(HasSubstr(file.string() + " is unreadable (" + c.reason),
                          HasSubstr("moved it to " + file.string() + ".broken and using defaults")));
        // The broken file has left its name, so it no longer stands in the way of saving.
        EXPECT_TRUE(s.Flush());
        EXPECT_TRUE(s.saved());
    }
}

TEST(Settings, EachBrokenFileIsKeptUnderItsOwnNumber) {
    TempDir dir;
    const auto file = dir.path() / "settings.json";
    const auto broken = [&](const char* suffix) { return ReadAll(file.string() + suffix); };
    // Each round puts a new broken file under the same name, and opening it moves it aside. The
    // earlier copies stay in the folder, so each later one has to find a free name.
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
    // make prepares the obstacle in an empty folder and returns the path to open; line is a part
    // of the one error expected for it.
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
             // Nothing writes to this pipe, so an ordinary open for reading would block and hang
             // the test; the kind of file has to be found out first.
             return dir / "settings.json";
         },
         "is a pipe, not a regular file"},
        {"too large",
         [](const std::filesystem::path& dir) {
             // 17 << 20 is 17 MiB of spaces, past the limit of 16. The text is valid JSON
             // otherwise, so its size is the one ground for refusing it.
             std::ofstream(dir / "settings.json")
                 << "{\"CurrentLevel\": 9" << std::string(17 << 20, ' ') << "}";
             return dir / "settings.json";
         },
         "is larger than the 16 MiB a data file may have"},
        {"broken, with no room for the .broken name beside it",
         [](const std::filesystem::path& dir) {
             // The longest name a folder entry may have, so the name with .broken added is refused.
             const auto file = dir / std::string(255, 's');
             std::ofstream(file) << "{\"CurrentLevel\": \"seven\"}";
             return file;
         },
         "could not be moved to"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto file = c.make(dir.path());
        const auto before = std::filesystem::status(file).type();
        // A folder or a pipe has no size to compare, so it gets 0 and the size check below is
        // skipped; its type is still compared.
        const auto size = std::filesystem::is_regular_file(file) ? std::filesystem::file_size(file) : 0;
        engine::CaptureLogSink log;
        {
            // The scope ends before the disk is looked at, so whatever the end of the object's
            // life does is covered too.
            engine::Settings s(file);
            s.SetInt("CurrentLevel", 2);
            EXPECT_FALSE(s.Flush()) << c.what;
            EXPECT_FALSE(s.Flush()) << c.what;
            EXPECT_FALSE(s.saved()) << c.what;
        }
        EXPECT_EQ(std::filesystem::status(file).type(), before) << c.what;
        if (size) {
            EXPECT_EQ(std::filesystem::file_size(file), size) << c.what;
        }
        // For the file with the 255-character name, adding .tmp makes a name too long to look up.
        // With an error code, exists answers false, where the other form would throw.
        std::error_code ec;
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp", ec)) << c.what;
        // Opening and two failed flushes together may log a single error, so that a game which
        // saves often does not repeat it.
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
    // Stands for a flush stopped halfway: the temporary file is cut short while the real one is
    // still whole.
    std::ofstream(file.string() + ".tmp") << "{\"CurrentLev";
    engine::Settings s(file);
    EXPECT_EQ(s.GetInt("CurrentLevel", 1), 4);
    s.SetInt("CurrentLevel", 5);
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(engine::Settings(file).GetInt("CurrentLevel", 1), 5);
    // The second flush succeeded in spite of the leftover and did not leave it behind.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(Settings, UnwritableFolderReportsFailure) {
    engine::CaptureLogSink log;
    // Folders cannot be made under /proc, even by root, so the flush fails whoever runs the test.
    engine::Settings s("/proc/chainpop-no-such-folder/settings.json");
    s.SetInt("a", 1);
    EXPECT_FALSE(s.Flush());
    EXPECT_FALSE(s.Flush());
    EXPECT_FALSE(s.saved());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u) << "the player is told once";
}

// Two writers of one file (a second game, a hand edit while the game runs): a flush puts down only what
// this one changed, so it never takes back what the other saved.
TEST(Settings, AFlushWritesOnlyItsOwnChangesOverWhatTheFileHoldsByThen) {
    TempDir dir;
    const auto file = dir.path() / "settings.json";
    std::ofstream(file) << R"({"CurrentLevel": 3, "Stars_1": 2, "Stars_3": 1})";
    // Loaded before the other writer saves, so this object still remembers level 3 and one star
    // for Stars_3 when it flushes.
    engine::Settings stale(file);
    {
        engine::Settings other(file);
        other.SetInt("CurrentLevel", 10);
        other.SetInt("Stars_2", 3);
        other.DeleteKey("Stars_3");
        ASSERT_TRUE(other.Flush());
    }
    stale.SetInt("_vibration", 0);
    stale.DeleteKey("Stars_1");
    ASSERT_TRUE(stale.Flush());
    // The level 10 and Stars_2 come from the other writer and _vibration from this one. Stars_1
    // was deleted here and Stars_3 there, and neither deletion may be undone by the values the
    // other side still had.
    const std::map<std::string, int> expected{{"CurrentLevel", 10}, {"Stars_2", 3}, {"_vibration", 0}};
    std::map<std::string, int> values;
    std::string reason;
    ASSERT_TRUE(engine::Settings::Parse(ReadAll(file), values, reason)) << reason;
    EXPECT_EQ(values, expected);
    // The flush also refreshes the values in memory, so the old level 3 is gone from this object
    // as well.
    EXPECT_EQ(stale.GetInt("CurrentLevel", 1), 10) << "the flush did not take in the other's values";
    EXPECT_FALSE(stale.HasKey("Stars_3"));
}

TEST(Settings, NothingIsWrittenWhenNothingChanged) {
    TempDir dir;
    const auto file = dir.path() / "settings.json";
    {
        engine::Settings fresh(file);
        fresh.SetInt("CurrentLevel", 1);
        // Setting a key and deleting it again ends where it began, and deleting a key that was not
        // there changes nothing, so there is nothing to flush and the flush still succeeds.
        fresh.DeleteKey("CurrentLevel");
        fresh.DeleteKey("never there");
        EXPECT_TRUE(fresh.Flush());
    }
    EXPECT_EQ(ReadAll(file), "") << "a run that changed nothing made a file";
    // An empty file would also read as empty text, so its absence is checked separately.
    EXPECT_FALSE(std::filesystem::exists(file));
    const std::string text = R"({"CurrentLevel":3})";
    std::ofstream(file) << text;
    engine::Settings same(file);
    same.SetInt("CurrentLevel", 3);
    EXPECT_TRUE(same.Flush());
    EXPECT_EQ(ReadAll(file), text) << "a value set to what it was rewrote the file";
}

TEST(Settings, ARewriteKeepsTheFilesModeAndWritesThroughALink) {
    // Private to the owner, readable by the group, and readable by others: a rewrite that made a
    // new file with default rights would miss at least some of these.
    for (const mode_t mode : {0600u, 0640u, 0604u}) {
        TempDir dir;
        const auto file = dir.path() / "settings.json";
        std::ofstream(file) << "{}";
        ::chmod(file.c_str(), mode);
        engine::Settings s(file);
        s.SetInt("CurrentLevel", 2);
        ASSERT_TRUE(s.Flush());
        struct stat info {};
        ::stat(file.c_str(), &info);
        // The mask keeps the permission bits and drops those that tell the type of file.
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
    // The player keeps the progress elsewhere (a synced folder) behind a link.
    TempDir dir;
    const auto file = dir.path() / "settings.json";
    const auto real = dir.path() / "synced" / "progress.json";
    std::filesystem::create_directories(real.parent_path());
    std::ofstream(real) << R"({"CurrentLevel": 2})";
    // A relative target is looked up from the link's own folder, so it leads to the file in
    // synced.
    std::filesystem::create_symlink("synced/progress.json", file);
    engine::Settings s(file);
    EXPECT_EQ(s.GetInt("CurrentLevel", 1), 2);
    s.SetInt("CurrentLevel", 5);
    ASSERT_TRUE(s.Flush());
    // Renaming a new file onto the link's path would put a plain file in place of the link, and
    // the synced copy would stay at level 2.
    EXPECT_TRUE(std::filesystem::is_symlink(file)) << "the link was replaced by a file";
    EXPECT_EQ(engine::Settings(real).GetInt("CurrentLevel", 1), 5);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    EXPECT_FALSE(std::filesystem::exists(real.string() + ".tmp"));
    // Broken behind the link: the file is moved aside beside itself and the link stays for the next save.
    std::ofstream(real) << "broken";
    engine::CaptureLogSink log;
    engine::Settings again(file);
    EXPECT_EQ(ReadAll(real.string() + ".broken"), "broken");
    again.SetInt("CurrentLevel", 1);
    // The link points at nothing now, as its target was moved aside, so this flush has to create
    // the target again.
    ASSERT_TRUE(again.Flush());
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    // The fallback 9 differs from the saved 1, so a file that was not written would show.
    EXPECT_EQ(engine::Settings(real).GetInt("CurrentLevel", 9), 1);
}
