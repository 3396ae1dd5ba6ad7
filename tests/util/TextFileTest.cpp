/*
 * Checks how GameUtils and FileUtils save, load and remove text files, on real files in a
 * temporary folder. Raw bytes are written and read beside the functions under test, so the UTF-8
 * mark and the line ends are seen exactly as stored. Log lines are captured, since success,
 * failure and a missing file differ in what they log. The resource folder is state of the whole
 * process, so the tests that change it put the old value back.
 */
#include "platform/CaptureLogSink.h"
#include "support/TestApp.h"
#include "util/FileUtils.h"
#include "util/GameUtils.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>

using Lines = std::vector<std::string>;
using Tessel::Build::FileUtils;

namespace {

// Binary mode keeps line ends and the mark unchanged. A file that can't be opened gives an empty
// string.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes are in the file on return.
void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives each test its own empty folder and log, so files and log lines can be counted without
// leftovers.
class TextFiles : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }

    TempDir dir;
    engine::CaptureLogSink log;
};

// Makes every write that would grow a file past `bytes` fail (as a full disk does) while it lives.
class FileSizeLimit {
public:
    // Going past the limit raises SIGXFSZ, which would end the process by default; ignored, it
    // lets the write fail with an error instead. Only the soft limit is lowered, because a process
    // without privileges can't raise its hard limit again. The limit holds for the whole process.
    explicit FileSizeLimit(rlim_t bytes) {
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_old);
        rlimit limited = _old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit is lifted before the signal handler returns, so no write can meet the limit with
    // the default action in place.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldHandler);
    }

private:
    rlimit _old{};
    void (*_oldHandler)(int) = nullptr;
};

} // namespace

TEST_F(TextFiles, SaveStartsANewFileWithTheMarkAndAppendAddsNone) {
    const std::string file = Path("lines.txt");
    ASSERT_TRUE(GameUtils::SaveTextFile(file, {"a", "b"}, false));
    // The literal is split because "a" is a hex digit and would otherwise be read as part of \xBF.
    EXPECT_EQ(Bytes(file), "\xEF\xBB\xBF"
                           "a\nb\n");
    ASSERT_TRUE(GameUtils::SaveTextFile(file, {"c"}, true));
    EXPECT_EQ(Bytes(file), "\xEF\xBB\xBF"
                           "a\nb\nc\n");
    EXPECT_EQ(GameUtils::LoadTextFile(file, false), (Lines{"a", "b", "c"}));
    EXPECT_EQ(log.Count("File " + file + " has been saved."), 2);
    EXPECT_EQ(log.Count("File " + file + " has been loaded."), 1);
}

TEST_F(TextFiles, MarkIsWrittenWhenTheFileStartsEmpty) {
    struct Case {
        const char* name;
        std::optional<std::string> before;
        bool append;
        std::string after;
    };
    // The mark depends on whether the file is empty when writing starts, not on the append flag.
    // An existing file without a mark doesn't get one later.
    for (const Case& c : {Case{"append to a missing file", std::nullopt, true, "\xEF\xBB\xBFx\n"},
                          Case{"append to an empty file", "", true, "\xEF\xBB\xBFx\n"},
                          Case{"append to a file without mark", "old\n", true, "old\nx\n"},
                          Case{"replace a file", "\xEF\xBB\xBFold\n", false, "\xEF\xBB\xBFx\n"}}) {
        const std::string file = Path("case.txt");
        std::filesystem::remove(file);
        if (c.before) Write(file, *c.before);
        ASSERT_TRUE(GameUtils::SaveTextFile(file, {"x"}, c.append)) << c.name;
        EXPECT_EQ(Bytes(file), c.after) << c.name;
    }
}

TEST_F(TextFiles, LoadSplitsAtEveryKindOfLineEnd) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // CR LF is one line end, but LF CR is two, so "x\n\r" gives "x" and an empty line. A line end
    // at the very end starts no further line, and a file with only the mark has no lines at all.
    for (const Case& c : {Case{"x\r\ny", {"x", "y"}}, Case{"x\n", {"x"}}, Case{"", {}},
                          Case{"\xEF\xBB\xBF", {}}, Case{"x\ry\n\nz", {"x", "y", "", "z"}},
                          Case{"\xEF\xBB\xBFx\r", {"x"}}, Case{"\n\n", {"", ""}}, Case{"x\n\r", {"x", ""}}}) {
        const std::string file = Path("in.txt");
        Write(file, c.bytes);
        EXPECT_EQ(GameUtils::LoadTextFile(file, false), c.lines) << testing::PrintToString(c.bytes);
    }
}

TEST_F(TextFiles, MissingFilesAreNoneOrFalseWithoutALogLine) {
    EXPECT_EQ(GameUtils::LoadTextFile(Path("missing.txt"), false), std::nullopt);
    EXPECT_EQ(GameUtils::LoadTextFile(dir.path().string(), false), std::nullopt) << "a folder is no file";
    EXPECT_FALSE(GameUtils::RemoveTextFile(Path("missing.txt")));
    EXPECT_FALSE(GameUtils::RemoveTextFile(dir.path().string()));
    // The folder is empty and could be deleted, so this shows that the refusal came first.
    EXPECT_TRUE(std::filesystem::exists(dir.path()));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TextFiles, RemoveDeletesAnExistingFile) {
    const std::string file = Path("gone.txt");
    Write(file, "x");
    EXPECT_TRUE(GameUtils::RemoveTextFile(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(GameUtils::RemoveTextFile(file));
}

TEST_F(TextFiles, SaveIntoAMissingFolderFailsWithAnExceptionLine) {
    const std::string file = Path("no/such/folder.txt");
    for (bool append : {false, true}) {
        log.Clear();
        EXPECT_FALSE(GameUtils::SaveTextFile(file, {"a"}, append));
        // One failed save gives one line, and that line names the file.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Exception);
        EXPECT_NE(log.lines()[0].text.find(file), std::string::npos) << log.lines()[0].text;
    }
}

TEST_F(TextFiles, AFailedSaveLeavesThePreviousContents) {
    const std::string file = Path("kept.txt");
    const std::string before = "\xEF\xBB\xBFold\n";
    Write(file, before);
    // 100 lines of 100 letters and a line feed make 10100 bytes, well past the limit of 1000.
    const Lines big(100, std::string(100, 'z'));
    {
        // The limit ends with this block, so the checks below and their output are not held to it.
        FileSizeLimit limit(1000);
        EXPECT_FALSE(GameUtils::SaveTextFile(file, big, false));
        EXPECT_FALSE(GameUtils::SaveTextFile(file, big, true));
    }
    EXPECT_EQ(Bytes(file), before);
    // Only kept.txt may remain, so a partly written helper file would show here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no file left over";
    EXPECT_EQ(log.Texts(engine::LogLevel::Exception).size(), 2u);
}

TEST_F(TextFiles, ReplacingKeepsTheFilePermissions) {
    const std::string file = Path("private.txt");
    Write(file, "x");
    // Owner-only access has to survive the replacement; a newly created file would normally get
    // wider permissions.
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(GameUtils::SaveTextFile(file, {"y"}, false));
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(TextFiles, LinesAreWrittenAsTheyAre) {
    const std::string file = Path("raw.txt");
    ASSERT_TRUE(GameUtils::SaveTextFile(file, {"a=b,c|d", "é", "x\ny"}, false));
    // Three lines go in and four come out, because the line feed inside the last one splits it on
    // loading.
    EXPECT_EQ(GameUtils::LoadTextFile(file, false), (Lines{"a=b,c|d", "é", "x", "y"}))
        << "a line end inside a line is not escaped";
}

TEST_F(TextFiles, ReadAllTextFileSkipsTheMarkAndCanDropLineEnds) {
    const std::string file = Path("all.txt");
    Write(file, "\xEF\xBB\xBF"
                "a\tb\r\nc");
    // The tab goes too, not just the CR and LF.
    EXPECT_EQ(FileUtils::ReadAllTextFile(file, true), "abc");
    EXPECT_EQ(FileUtils::ReadAllTextFile(file, false), "a\tb\r\nc");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TextFiles, ReadAllTextFileOfAMissingFileWarns) {
    const std::string file = Path("missing.txt");
    EXPECT_EQ(FileUtils::ReadAllTextFile(file, false), std::nullopt);
    // LoadTextFile is silent about a missing file, while this function logs a warning.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning), (Lines{"File: " + file + " does not exist"}));
}

TEST(MemoryStream, AddsTheBytesAtTheCurrentPosition) {
    std::stringstream ms;
    ms << "head";
    const std::vector<uint8_t> data{0x00, 0xFF, 'x'};
    GameUtils::addToMemoryStream(ms, data);
    // The length is given because the zero byte would otherwise end the text after "head".
    EXPECT_EQ(ms.str(), std::string("head\0\xFFx", 7));
    // Writing in the middle replaces bytes and moves nothing: "ea" becomes "EA" and the length
    // stays 7.
    ms.seekp(1);
    GameUtils::addToMemoryStream(ms, std::vector<uint8_t>{'E', 'A'});
    EXPECT_EQ(ms.str(), std::string("hEAd\0\xFFx", 7));
}

// Points the resource folder at the test's own folder and restores it afterwards, as later tests
// in the process would otherwise look in a deleted folder.
class Resources : public TextFiles {
protected:
    void SetUp() override {
        _previous = GameUtils::ResourceFolder();
        GameUtils::SetResourceFolder(dir.path());
    }
    void TearDown() override { GameUtils::SetResourceFolder(_previous); }

private:
    std::filesystem::path _previous;
};

TEST_F(Resources, NamedWithoutExtensionUnderTheResourceFolder) {
    std::filesystem::create_directories(dir.path() / "levels");
    Write(dir.path() / "levels" / "intro.txt", "\xEF\xBB\xBFone\r\ntwo");
    EXPECT_EQ(GameUtils::LoadTextFile("levels/intro", true), (Lines{"one", "two"}));
    // The log shows the name as it was asked for, not the full path.
    EXPECT_EQ(log.Count("File levels/intro has been loaded."), 1);
}

TEST_F(Resources, FailuresAreExceptionLinesAndNone) {
    Write(dir.path() / "picture.png", std::string("\x89PNG\r\n\x1A\n\xFF\xFE", 10));
    Write(dir.path() / "notes.txt", "x");
    // "picture" exists only as a .png, "notes.txt" carries an extension the caller must leave out,
    // and the last two names point outside the resource folder. Each gives no value and one
    // exception line with the name.
    for (const std::string name : {"missing", "picture", "notes.txt", "../notes", "/etc/hostname"}) {
        log.Clear();
        EXPECT_EQ(GameUtils::LoadTextFile(name, true), std::nullopt) << name;
        ASSERT_EQ(log.lines().size(), 1u) << name;
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Exception) << name;
        EXPECT_NE(log.lines()[0].text.find(name), std::string::npos) << log.lines()[0].text;
    }
}

TEST_F(Resources, PlatformPathIsTheResourceFolderWithASlash) {
    EXPECT_EQ(GameUtils::platformPath(), dir.path().string() + "/");
    // A folder that already ends in a slash must not get a second one.
    GameUtils::SetResourceFolder(dir.path().string() + "/");
    EXPECT_EQ(GameUtils::platformPath(), dir.path().string() + "/");
}

// The game names its data folder at start-up; no folder of the build machine is compiled in.
TEST(ResourceFolder, IsNoneUntilTheGameNamesIt) {
    // An empty path means that no folder is set. This holds after the tests above only because
    // their TearDown puts the earlier value back.
    EXPECT_EQ(GameUtils::ResourceFolder(), std::filesystem::path());
}
