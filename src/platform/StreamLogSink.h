#pragma once

#include "platform/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {

// Writes to stderr (terminal colours when it is a terminal) and, when a path is given, to a log file.
class StreamLogSink : public LogSink {
public:
    explicit StreamLogSink(const std::filesystem::path& logFile = {}, bool toStderr = true);
    void Write(LogLevel level, std::string_view message) override;
    // Why the log file did not open ("is a folder"); empty when it did or none was asked for.
    const std::string& fileProblem() const { return _fileProblem; }

private:
    bool _toStderr;
    bool _terminal;
    std::ofstream _file;
    std::string _fileProblem;
};

} // namespace engine
