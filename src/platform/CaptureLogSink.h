/*
 * Records log output in memory: construction attaches the sink to the log, each line written is
 * appended with its level, and destruction detaches it.
 */
#pragma once

#include "platform/Log.h"

#include <string>
#include <vector>

namespace engine {

// Keeps every line as written (markup included) so tests can assert on exact texts.
class CaptureLogSink : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    CaptureLogSink() { Log::Attach(*this); }
    ~CaptureLogSink() override { Log::Detach(*this); }
    // The log keeps this object's address, so a copy would not be attached and would receive no
    // lines.
    CaptureLogSink(const CaptureLogSink&) = delete;
    CaptureLogSink& operator=(const CaptureLogSink&) = delete;

    void Write(LogLevel level, std::string_view message) override {
        _lines.push_back({level, std::string(message)});
    }

    // A live view: later writes extend it and Clear empties it.
    const std::vector<Line>& lines() const { return _lines; }
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogLevel level) const;
    int Count(std::string_view text) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
};

} // namespace engine
