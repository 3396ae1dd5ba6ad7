/*
 * Rewrites log markup as plain text or as terminal escape sequences. Both entry points share one
 * scan, which offers each '<' to TagAt; a known tag is dropped or replaced, and other text is
 * copied as it stands. Tags are not paired up, so a closing tag is handled the same with or
 * without its opening one.
 */
#include "platform/LogMarkup.h"

#include <array>
#include <cstdio>
#include <optional>

namespace engine {
namespace {

struct Rgb {
    int r, g, b;
};

std::optional<Rgb> NamedColour(std::string_view name) {
    struct Entry {
        std::string_view name;
        Rgb rgb;
    };
    static constexpr std::array<Entry, 10> kNames{{{"red", {255, 0, 0}},
                                                   {"green", {0, 128, 0}},
                                                   {"blue", {0, 0, 255}},
                                                   {"yellow", {255, 255, 0}},
                                                   {"orange", {255, 165, 0}},
                                                   {"purple", {160, 32, 240}},
                                                   {"white", {255, 255, 255}},
                                                   {"black", {0, 0, 0}},
                                                   {"grey", {128, 128, 128}},
                                                   {"cyan", {0, 255, 255}}}};
    for (const auto& e : kNames)
        if (e.name == name) return e.rgb;
    return std::nullopt;
}

// Returns -1 for a character that is no hex digit, which ParseColour takes as failure.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Rgb> ParseColour(std::string_view value) {
    // Reads six digits and ignores what follows them: "#FF8000" gives 255, 128, 0. A short form
    // such as "#f80" goes on to the name lookup and finds nothing.
    if (value.size() >= 7 && value[0] == '#') {
        int d[6];
        for (int i = 0; i < 6; ++i)
            if ((d[i] = HexDigit(value[1 + i])) < 0) return std::nullopt;
        return Rgb{d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5]};
    }
    return NamedColour(value);
}

// Returns the tag's terminal form, or nullopt when the text at `pos` is not a known tag.
std::optional<std::string> TagAt(std::string_view text, size_t pos, size_t& length) {
    const size_t close = text.find('>', pos);
    if (close == std::string_view::npos) return std::nullopt;
    // For "<b>" at position 0, `close` is 2, the tag is "b" and the length, brackets included, is
    // 3.
    const std::string_view tag = text.substr(pos + 1, close - pos - 1);
    length = close - pos + 1;
    if (tag == "b") return std::string("\x1b[1m");
    if (tag == "/b") return std::string("\x1b[22m");
    if (tag == "i") return std::string("\x1b[3m");
    if (tag == "/i") return std::string("\x1b[23m");
    // Returns to the terminal's default colour, not to that of an enclosing colour tag.
    if (tag == "/color") return std::string("\x1b[39m");
    if (tag.starts_with("color=")) {
        if (auto rgb = ParseColour(tag.substr(6))) {
            // The longest sequence, with three 3-digit values, takes 19 characters and the
            // terminator.
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "\x1b[38;2;%d;%d;%dm", rgb->r, rgb->g, rgb->b);
            return std::string(buffer);
        }
        // An empty string, not nullopt: a colour tag with an unknown colour is still removed from
        // the text.
        return std::string();
    }
    return std::nullopt;
}

std::string Convert(std::string_view text, bool terminal) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t length = 0;
        if (text[i] == '<') {
            if (auto replacement = TagAt(text, i, length)) {
                if (terminal) out += *replacement;
                i += length;
                continue;
            }
        }
        // Steps one character only, so a tag right after a stray '<' is still found: "<<b>" copies
        // the first '<' and then converts "<b>".
        out += text[i++];
    }
    return out;
}

} // namespace

std::string LogMarkup::Strip(std::string_view text) {
    return Convert(text, false);
}

std::string LogMarkup::ToTerminal(std::string_view text) {
    // The final reset ends styles left open, so they do not spill into what is printed next.
    return Convert(text, true) + "\x1b[0m";
}

} // namespace engine
