/*
 * Sends each log line down two independent paths: to stderr when its level is high enough, and to
 * the log file, or into a bounded list that OpenFile later writes out. Stderr gets the markup as
 * terminal codes or stripped; the file gets stripped text.
 */
#include "platform/StreamLogSink.h"

#include "platform/LogMarkup.h"

#include <cstdio>
#include <unistd.h>

namespace engine {

StreamLogSink::StreamLogSink(bool toStderr, LogLevel stderrFrom, bool fileToCome)
    : _toStderr(toStderr), _stderrFrom(stderrFrom), _terminal(isatty(STDERR_FILENO) != 0),
      _holding(fileToCome) {}

void StreamLogSink::Write(LogLevel level, std::string_view message) {
    const char* prefix = level == LogLevel::Info ? "" : LogLevelName(level);
    const std::string plain = LogMarkup::Strip(message);
    if (_toStderr && level >= _stderrFrom) {
        const std::string shown = _terminal ? LogMarkup::ToTerminal(message) : plain;
        if (*prefix)
            std::fprintf(stderr, "[%s] %s\n", prefix, shown.c_str());
        else
            std::fprintf(stderr, "%s\n", shown.c_str());
    }
    const std::string line = (*prefix ? "[" + std::string(prefix) + "] " : std::string()) + plain + "\n";
    if (_file.open())
        _file.Write(line);
    else if (_holding && _held.size() < kHeldLines)
        _held.push_back(line);
}

bool StreamLogSink::OpenFile(const std::filesystem::path& file) {
    // Holding ends whether or not the file opens, so after a failed open later lines don't pile up
    // in memory.
    _holding = false;
    const bool opened = _file.Open(file, OutputFile::Mode::Truncate);
    for (const std::string& line : _held) _file.Write(line);
    _held.clear();
    _held.shrink_to_fit();
    return opened;
}

} // namespace engine
