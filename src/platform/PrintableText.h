#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text from outside the program made safe to show on a terminal: control characters, and with them
// every escape sequence, become \u00XX; a backslash and a double quote are escaped as in JSON, so
// the shown text reads back unambiguously.
class PrintableText {
public:
    static std::string Escape(std::string_view text);
};

} // namespace engine
