#pragma once

// Runs the real chainpop binary as a player or a script would.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>

struct Outcome {
    int status;
    std::string output;
};

// `args` after the binary, `env` before it (for example "env -u DISPLAY"); stdout and stderr together.
inline Outcome Chainpop(const std::string& args, const std::string& env = "") {
    const std::string command = env + " " CHAINPOP_BINARY " " + args + " 2>&1";
    Outcome run{-1, {}};
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
        const int raw = pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    return run;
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
