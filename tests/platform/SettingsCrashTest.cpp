// The settings flush killed (SIGKILL) at random instants of back-to-back saves: the file on disk is
// always the whole of one save, the last or an earlier one, and never goes back. CHAINPOP_CRASH_TRIALS
// sets the number of kills (tools/settings-crash.sh runs many).
#include "platform/Settings.h"
#include "support/TestApp.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kKeys = 200;

// Every key of save `n` holds a value derived from n, so a file mixing two saves or cut short shows.
void Fill(engine::Settings& settings, int n) {
    settings.SetInt("n", n);
    for (int k = 0; k < kKeys; ++k) settings.SetInt("key" + std::to_string(k), n * 31 + k);
}

// The save number the file holds whole, or -1 when it is not one save whole.
int WholeSave(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, int> values;
    std::string reason;
    if (!engine::Settings::Parse(text.str(), values, reason) || !values.contains("n")) return -1;
    const int n = values["n"];
    if (values.size() != kKeys + 1) return -1;
    for (int k = 0; k < kKeys; ++k)
        if (values["key" + std::to_string(k)] != n * 31 + k) return -1;
    return n;
}

[[noreturn]] void SaveForever(const std::filesystem::path& file, int from) {
    engine::Settings settings(file);
    for (int n = from;; ++n) {
        Fill(settings, n);
        settings.Flush();
    }
}

int Trials() {
    const char* text = std::getenv("CHAINPOP_CRASH_TRIALS");
    return text ? std::max(1, std::atoi(text)) : 40;
}

} // namespace

TEST(SettingsCrash, AKillAtAnyInstantLeavesTheOldOrTheNewFileWhole) {
    TempDir dir;
    const auto file = dir.path() / "settings.json";
    {
        engine::Settings first(file);
        Fill(first, 0);
        ASSERT_TRUE(first.Flush());
    }
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> microseconds(0, 20000);
    int last = 0;
    for (int trial = 0; trial < Trials(); ++trial) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(file, last + 1);
        ::usleep(static_cast<useconds_t>(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const int saved = WholeSave(file);
        ASSERT_NE(saved, -1) << "trial " << trial << ": the file is not one save whole";
        ASSERT_GE(saved, last) << "trial " << trial << ": the file went back to an older save";
        last = saved;
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".broken"));
}
