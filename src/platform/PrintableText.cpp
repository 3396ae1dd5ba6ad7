#include "platform/PrintableText.h"

#include <cstdio>

namespace engine {
namespace {

void AppendCode(std::string& out, unsigned code) {
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04x", code);
    out += text;
}

} // namespace

std::string PrintableText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // As a signed char, bytes from 0x80 up would be negative and pass for controls below 0x20.
        const auto c = static_cast<unsigned char>(text[i]);
        const unsigned next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            AppendCode(out, c);
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // The C1 controls, U+0080 to U+009F: some terminals act on U+009B as on ESC [.
            AppendCode(out, next);
            // U+009B is the bytes C2 9B; the one code stands for both, so the second is skipped.
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace engine
