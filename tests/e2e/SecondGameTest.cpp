// Two games on one data folder, and a game ended by a signal: the player's progress survives both.
#include "RunChainpop.h"
#include "support/TestApp.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <spawn.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const std::string kAssets = CHAINPOP_SOURCE_ASSETS;

// A game started in the background, its output thrown away.
class Game {
public:
    explicit Game(const std::vector<std::string>& args) {
        std::vector<std::string> all{CHAINPOP_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& arg : all) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&_pid, CHAINPOP_BINARY, &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Game() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
    }

    // The exit status once it has ended; -1 when a signal ended it or it did not end within a minute.
    int End(int signal) {
        ::kill(_pid, signal);
        const auto status =
            run_detail::WaitUntil(_pid, std::chrono::steady_clock::now() + std::chrono::minutes(1));
        if (status) _pid = -1;
        return status.value_or(-1);
    }

private:
    pid_t _pid = -1;
};

// Whether some process holds the lock on the folder.
bool Locked(const std::filesystem::path& data) {
    const int fd = ::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Waits until the game has started: it opens its log once its first scene is up.
bool Started(const std::filesystem::path& data) {
    for (int i = 0; i < 600; ++i) {
        if (std::filesystem::exists(data / "chainpop.log")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

std::map<std::string, std::string> Files(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] =
            entry.is_regular_file() ? Read(entry.path()) : "(not a file)";
    return files;
}

std::vector<std::string> Headless(const std::filesystem::path& data, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--headless", "--seed",     "1",          "--assets",
                                  kAssets,      "--data-dir", data.string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

} // namespace

TEST(SecondGame, ASecondGameOnTheSameFolderSaysSoAndLeavesEveryFileAsItWas) {
    TempDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "settings.json") << "{\"CurrentLevel\": 11}";
    Game first(Headless(data));
    ASSERT_TRUE(Started(data));
    EXPECT_TRUE(Locked(data)) << "the game does not hold its folder";
    const auto before = Files(data);
    const std::string second =
        "--headless --frames 30 --seed 2 --assets " + kAssets + " --data-dir " + data.string();
    const Outcome run = Chainpop(second);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("chainpop: the game is already running with the data folder " + data.string()),
              std::string::npos)
        << run.output;
    const auto after = Files(data);
    for (const auto& [name, text] : before) {
        ASSERT_TRUE(after.contains(name)) << name << " is gone";
        // The first game may add to its own log meanwhile, never the second.
        if (name == "chainpop.log")
            EXPECT_TRUE(after.at(name).starts_with(text)) << "the log was written over";
        else
            EXPECT_EQ(after.at(name), text) << name;
    }
    EXPECT_EQ(after.size(), before.size()) << "the second game left a file behind";
    EXPECT_EQ(after.at("chainpop.log").find("random seed 2"), std::string::npos);

    EXPECT_EQ(first.End(SIGTERM), 0);
    EXPECT_FALSE(Locked(data)) << "the lock outlived the game";
    EXPECT_EQ(Chainpop(second).status, 0) << "the folder is free again";
}

// A windowed game hears SIGINT and SIGTERM as a quit from the window; one without a window the same.
TEST(SecondGame, AHeadlessGameEndsOnSigintAndSigtermAsOnAQuitAndSaves) {
    for (const int signal : {SIGINT, SIGTERM}) {
        TempDir dir;
        const auto data = dir.path() / "data";
        std::filesystem::create_directories(data);
        std::ofstream(data / "settings.json") << "{\"CurrentLevel\": 6}";
        Game game(Headless(data, {"--dump-state", (dir.path() / "dump.json").string()}));
        ASSERT_TRUE(Started(data)) << strsignal(signal);
        EXPECT_EQ(game.End(signal), 0) << strsignal(signal);
        ASSERT_TRUE(std::filesystem::exists(dir.path() / "dump.json"))
            << "no orderly exit on " << strsignal(signal);
        EXPECT_TRUE(ReadJson(dir.path() / "dump.json").contains("screen")) << strsignal(signal);
        EXPECT_EQ(ReadJson(data / "settings.json")["CurrentLevel"], 6) << strsignal(signal);
        EXPECT_FALSE(std::filesystem::exists(data / "settings.json.tmp")) << strsignal(signal);
    }
}
