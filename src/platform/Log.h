#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// The platform log: every line goes to each attached sink. Sinks are attached by their
// owner (the application, a test) and detached before they die.
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Exception(std::string_view message) { Write(LogLevel::Exception, message); }
    static void Write(LogLevel level, std::string_view message);

    static void Attach(LogSink& sink);
    static void Detach(LogSink& sink);

private:
    static std::vector<LogSink*>& Sinks();
};

// Attaches a sink for the lifetime of this object.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink& sink) : _sink(sink) { Log::Attach(_sink); }
    ~ScopedLogSink() { Log::Detach(_sink); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink& _sink;
};

} // namespace engine
