#pragma once

#include <string>
#include <string_view>

namespace engine {

// The game's diagnostic lines carry a log viewer's rich-text tags ("<color=#99FF66>", "<b>").
class LogMarkup {
public:
    static std::string Strip(std::string_view text);
    static std::string ToTerminal(std::string_view text);
};

} // namespace engine
