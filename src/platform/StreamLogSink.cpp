#include "platform/StreamLogSink.h"

#include "platform/DataFile.h"
#include "platform/LogMarkup.h"

#include <unistd.h>

namespace engine {

StreamLogSink::StreamLogSink(const std::filesystem::path& logFile, bool toStderr, LogLevel stderrFrom)
    : _toStderr(toStderr), _stderrFrom(stderrFrom), _terminal(isatty(STDERR_FILENO) != 0) {
    if (logFile.empty()) return;
    _file.open(logFile, std::ios::out | std::ios::trunc);
    if (!_file) _fileProblem = DataFile::WhyNotWritable(logFile);
}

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
    if (_file) {
        if (*prefix) _file << '[' << prefix << "] ";
        _file << plain << '\n';
        _file.flush();
    }
}

} // namespace engine
