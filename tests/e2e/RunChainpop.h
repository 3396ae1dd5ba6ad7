#pragma once

// Runs the real chainpop binary as a player or a script would.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

struct Outcome {
    int status;
    std::string output;
};

// Far beyond the slowest run under the sanitizers; a run still going then is taken as hung.
inline constexpr std::chrono::seconds kRunLimit{120};

namespace run_detail {

// Reads the child's output until it closes or the deadline passes; false when the deadline passed.
inline bool ReadUntil(int fd, std::chrono::steady_clock::time_point deadline, std::string& output) {
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled == 0) return false;
        // A pipe that cannot be polled says no more; the child's end is then left to the wait.
        if (polled < 0) return true;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return true;
        output.append(buffer, static_cast<size_t>(n));
    }
}

// The child's exit status once it has ended, or nothing if it has not by the deadline.
inline std::optional<int> WaitUntil(pid_t child, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        int raw = 0;
        const pid_t done = ::waitpid(child, &raw, WNOHANG);
        if (done == child) return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        if (done < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace run_detail

// Runs a shell command line, stdout and stderr together, in a process group of its own. A run that
// has not ended within `limit` is killed with everything it started, and the test fails naming it.
inline Outcome RunWithin(const std::string& command, std::chrono::seconds limit) {
    Outcome run{-1, {}};
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for: " << command;
        return run;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::setpgid(0, 0);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    if (child < 0) {
        ::close(out[0]);
        ADD_FAILURE() << "could not start: " << command;
        return run;
    }
    // Both sides set the group, so a kill that comes before the child's own call still reaches it.
    ::setpgid(child, child);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::optional<int> status;
    if (run_detail::ReadUntil(out[0], deadline, run.output)) status = run_detail::WaitUntil(child, deadline);
    ::close(out[0]);
    if (status) {
        run.status = *status;
        return run;
    }
    ::kill(-child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ADD_FAILURE() << "still running after " << limit.count() << " s, killed: " << command << "\n"
                  << run.output;
    return run;
}

// `args` after the binary, `env` before it (for example "env -u DISPLAY"); stdout and stderr together.
inline Outcome Chainpop(const std::string& args, const std::string& env = "") {
    return RunWithin(env + " " CHAINPOP_BINARY " " + args, kRunLimit);
}

inline std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    return nlohmann::json::parse(Read(file));
}
