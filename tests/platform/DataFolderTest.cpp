/*
 * Checks the folder that holds the game's data and the files written into it. The DataFolder tests
 * look at the modes of created folders, at the lock that lets one holder in at a time, and at the
 * reasons given for an unusable path. The OutputFile test covers which files may be opened and
 * what happens after a failed write. Where another process or a process-wide limit is needed, a
 * forked child does the work and reports through its exit code.
 */
#include "platform/DataFolder.h"

#include "platform/OutputFile.h"
#include "support/TestApp.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Keeps the permission bits and the set-id and sticky bits, and drops the file type that
    // st_mode also holds.
    return info.st_mode & 07777;
}

using State = engine::DataFolder::State;

} // namespace

// The XDG base directory rules: a missing data folder is made 0700; a folder that is there keeps its mode.
TEST(DataFolder, MissingFoldersAreMadeForThePlayerAloneAndExistingOnesKeepTheirMode) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0751);
    const auto folder = dir.path() / "share" / "chainpop";
    {
        // The block ends the first holder. If it were still alive, the second DataFolder below
        // would meet its lock.
        const engine::DataFolder data(folder, true);
        EXPECT_EQ(data.state(), State::Ours);
    }
    EXPECT_EQ(ModeOf(dir.path() / "share"), 0700u);
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(dir.path()), 0751u);
    ::chmod(folder.c_str(), 0750);
    const engine::DataFolder again(folder, true);
    EXPECT_EQ(ModeOf(folder), 0750u);
}

TEST(DataFolder, ASecondHolderFindsTheFolderTakenUntilTheFirstLetsGo) {
    TempDir dir;
    // Held by pointer so that the lock can be let go in the middle of the test.
    auto first = std::make_unique<engine::DataFolder>(dir.path(), true);
    EXPECT_EQ(first->state(), State::Ours);
    // This runs in the same process and is still refused, so the lock belongs to one DataFolder
    // object and not to the process.
    EXPECT_EQ(engine::DataFolder(dir.path(), true).state(), State::Taken);
    // A forked child stands for another process, which the lock must keep out the same way.
    const pid_t child = ::fork();
    // A failed EXPECT in the child would not reach the parent's results, so the answer is the exit
    // code. _exit also skips the exit handlers and buffered output copied from the parent.
    if (child == 0) ::_exit(engine::DataFolder(dir.path(), true).state() == State::Taken ? 0 : 1);
    // If waitpid fails, -1 stays here. It does not count as a normal exit, so the check below
    // fails.
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process got the folder too";
    first.reset();
    // This temporary lets its lock go at the end of the statement, which leaves the folder free
    // for the next checks.
    EXPECT_EQ(engine::DataFolder(dir.path(), true).state(), State::Ours);
    const engine::DataFolder unlocked(dir.path(), false);
    EXPECT_EQ(engine::DataFolder(dir.path(), true).state(), State::Ours) << "asked for no lock, took one";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "the lock left a file behind";
}

TEST(DataFolder, AFolderThatCannotHoldTheDataSaysWhy) {
    TempDir dir;
    std::ofstream(dir.path() / "file") << "mine";
    struct Case {
        std::filesystem::path folder;
        std::string problem;
    };
    for (const Case& c : {Case{dir.path() / "file", "it is not a folder"},
                          Case{dir.path() / "file" / "below", "it does not exist and cannot be created"}}) {
        const engine::DataFolder data(c.folder, true);
        EXPECT_EQ(data.state(), State::Unusable) << c.folder;
        EXPECT_EQ(data.problem(), c.problem);
    }
    EXPECT_EQ(Read(dir.path() / "file"), "mine");
}

// A pipe or a device in place of a file the game keeps writing must neither hold the game at the open
// nor take its lines; a failing write ends the writing with the reason.
TEST(OutputFile, OnlyARegularFileIsOpenedAndAFailedWriteIsKept) {
    TempDir dir;
    const auto pipe = dir.path() / "pipe";
    ::mkfifo(pipe.c_str(), 0600);
    // The expected text speaks of a device, so the check must follow the link to its target.
    std::filesystem::create_symlink("/dev/zero", dir.path() / "device");
    struct Case {
        std::filesystem::path file;
        std::string problem;
    };
    for (const Case& c :
         {Case{pipe, "is a pipe, not a regular file"},
          Case{dir.path() / "device", "is a device, not a regular file"}, Case{dir.path(), "is a folder"}}) {
        engine::OutputFile out;
        // Opening a pipe for writing normally waits for a reader, and there is none, so a plain
        // open would hang the test here.
        EXPECT_FALSE(out.Open(c.file, engine::OutputFile::Mode::Append)) << c.file;
        EXPECT_EQ(out.problem(), c.problem);
        EXPECT_EQ(engine::OutputFile::Check(c.file), c.problem);
    }
    EXPECT_EQ(engine::OutputFile::Check(dir.path() / "missing"), "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing")) << "a check makes nothing";

    std::ofstream(dir.path() / "log") << "the last run\n";
    engine::OutputFile log;
    ASSERT_TRUE(log.Open(dir.path() / "log", engine::OutputFile::Mode::Truncate));
    EXPECT_TRUE(log.Write("this run\n"));
    // The log is still open, so Write must have passed the line on without waiting for the file to
    // be closed.
    EXPECT_EQ(Read(dir.path() / "log"), "this run\n");

    // Past a file-size limit (in a child, which the limit and the ignored signal stay with).
    const pid_t child = ::fork();
    if (child == 0) {
        // By default this signal ends the process. Ignored, it lets the write past the limit fail
        // with an error that can be checked.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        engine::OutputFile capped;
        const bool opened = capped.Open(dir.path() / "capped", engine::OutputFile::Mode::Append);
        const bool first = capped.Write(std::string(1000, 'a'));
        // The first 1000 bytes fit. Of these, 24 still do before the limit of 1024, so the write
        // fails partway and the file ends at 1024 bytes. The next write fails too, and the first
        // reason is still reported.
        const bool second = capped.Write(std::string(1000, 'b'));
        const bool third = capped.Write("c");
        ::_exit(opened && first && !second && !third &&
                        capped.problem() == "could not be written (File too large)"
                    ? 0
                    : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a failed write went unnoticed";
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "capped"), 1024u);
}
