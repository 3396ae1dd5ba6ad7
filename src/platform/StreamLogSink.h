#pragma once

#include "platform/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {

// Writes every line to a log file when a path is given, and the lines from `stderrFrom` up to stderr
// (terminal colours when it is a terminal): a player's terminal gets what needs their attention, the
// file the whole story.
class StreamLogSink : public LogSink {
public:
    explicit StreamLogSink(const std::filesystem::path& logFile = {}, bool toStderr = true,
                           LogLevel stderrFrom = LogLevel::Warning);
    void Write(LogLevel level, std::string_view message) override;
    // Why the log file did not open ("is a folder"); empty when it did or none was asked for.
    const std::string& fileProblem() const { return _fileProblem; }

private:
    bool _toStderr;
    LogLevel _stderrFrom;
    bool _terminal;
    std::ofstream _file;
    std::string _fileProblem;
};

} // namespace engine
