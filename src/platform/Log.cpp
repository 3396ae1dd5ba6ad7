/*
 * Passes each log line to the attached sinks in the order they were attached.
 */
#include "platform/Log.h"

#include <algorithm>

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "info";
}

std::vector<LogSink*>& Log::Sinks() {
    // Built on first use, so sinks attached during static initialisation find a ready list.
    static std::vector<LogSink*> sinks;
    return sinks;
}

void Log::Write(LogLevel level, std::string_view message) {
    // A sink must not attach or detach sinks from its Write; that would invalidate this loop.
    for (LogSink* sink : Sinks()) sink->Write(level, message);
}

void Log::Attach(LogSink& sink) {
    Sinks().push_back(&sink);
}

void Log::Detach(LogSink& sink) {
    std::erase(Sinks(), &sink);
}

} // namespace engine
