/*
 * Answers queries by scanning the captured lines in the order they were written; the text lists
 * are copies, so they outlive a later Clear.
 */
#include "platform/CaptureLogSink.h"

namespace engine {

std::vector<std::string> CaptureLogSink::Texts() const {
    std::vector<std::string> out;
    for (const auto& line : _lines) out.push_back(line.text);
    return out;
}

std::vector<std::string> CaptureLogSink::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& line : _lines)
        if (line.level == level) out.push_back(line.text);
    return out;
}

// Matches whole lines only: a line "ab" is not counted for "a", though Contains finds it.
int CaptureLogSink::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : _lines) n += line.text == text ? 1 : 0;
    return n;
}

bool CaptureLogSink::Contains(std::string_view fragment) const {
    for (const auto& line : _lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace engine
