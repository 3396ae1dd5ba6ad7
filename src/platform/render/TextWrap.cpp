/*
 * Wraps greedily: each finished word joins the current line if the measured result still fits, and
 * otherwise starts the next one.
 */
#include "platform/render/TextWrap.h"

namespace engine {

std::string TextWrap::Wrap(std::string_view text, float maxWidth,
                           const std::function<float(std::string_view)>& measure) {
    if (maxWidth <= 0 || measure(text) <= maxWidth) return std::string(text);
    std::string out, line, word;
    auto placeWord = [&] {
        // Repeated spaces end no word, so wrapping collapses them.
        if (word.empty()) return;
        const std::string longer = line.empty() ? word : line + " " + word;
        // An empty line takes even a word that is too wide, without a blank line before it.
        if (!line.empty() && measure(longer) > maxWidth) {
            out += line + "\n";
            line = word;
        } else {
            line = longer;
        }
        word.clear();
    };
    for (const char c : text) {
        if (c != ' ' && c != '\n') {
            word += c;
            continue;
        }
        placeWord();
        if (c == '\n') {
            out += line + "\n";
            line.clear();
        }
    }
    // The last word may have no separator after it.
    placeWord();
    return out + line;
}

} // namespace engine
