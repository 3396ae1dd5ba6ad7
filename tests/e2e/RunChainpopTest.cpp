#include "RunChainpop.h"

#include <gtest/gtest-spi.h>

namespace {

// Whether a process has ended: gone, or a zombie that its new parent has not reaped yet.
bool Ended(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const size_t name = line.rfind(')');
    return name != std::string::npos && line.compare(name + 1, 3, " Z ") == 0;
}

} // namespace

TEST(RunChainpop, ARunWithinItsLimitGivesItsStatusAndBothStreams) {
    const Outcome run = RunWithin("echo out; echo err >&2; exit 3", std::chrono::seconds(30));
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.output.find("out\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("err\n"), std::string::npos) << run.output;
}

TEST(RunChainpop, ARunPastItsLimitIsKilledWithWhatItStartedAndFailsNamingTheCommand) {
    // The shell starts a child of its own, as `env ... chainpop` does, and prints the child's id.
    static Outcome run;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NONFATAL_FAILURE(run = RunWithin("sleep 60 & echo $!; wait", std::chrono::seconds(1)),
                            "still running after 1 s, killed: sleep 60 & echo $!; wait");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(run.status, -1);

    const std::string grandchild = run.output.substr(0, run.output.find('\n'));
    ASSERT_FALSE(grandchild.empty());
    for (int i = 0; i < 200 && !Ended(grandchild); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(Ended(grandchild)) << "process " << grandchild << " outlived the killed run";
}
