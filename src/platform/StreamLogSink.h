#pragma once

#include "platform/Log.h"
#include "platform/OutputFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Writes every line to a log file once one is opened, and the lines from `stderrFrom` up to stderr
// (terminal colours when it is a terminal): a player's terminal gets what needs their attention, the
// file the whole story.
class StreamLogSink : public LogSink {
public:
    // With `fileToCome`, the lines written before the file opens are held (the first kHeldLines of them)
    // and go into it first, so the file tells the whole run.
    explicit StreamLogSink(bool toStderr = true, LogLevel stderrFrom = LogLevel::Warning,
                           bool fileToCome = false);
    void Write(LogLevel level, std::string_view message) override;
    // Truncates `file` and writes the held lines and every later one to it; false when it does not open.
    bool OpenFile(const std::filesystem::path& file);
    // Why the log file did not open or stopped being written ("is a folder"); empty while it is
    // written or none was opened.
    const std::string& fileProblem() const { return _file.problem(); }

    static constexpr size_t kHeldLines = 200;

private:
    bool _toStderr;
    LogLevel _stderrFrom;
    bool _terminal;
    bool _holding;
    std::vector<std::string> _held;
    OutputFile _file;
};

} // namespace engine
