#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

namespace engine {

// Parses JSON from outside the program. Every failure of the JSON library, a number past the range
// of a double as much as a syntax error, comes back as a reason naming the line and the column; a key
// given twice in one object is refused with its line, as the library would quietly keep the last.
class JsonText {
public:
    // Empty with `error` set ("line 3, column 7: syntax error ...", "line 4: the key \"moves\" is given
    // twice in one object") when `text` is not JSON or names a key twice.
    static std::optional<nlohmann::json> Parse(const std::string& text, std::string& error);
    // 1-based line and column of the byte at `offset` (the library counts bytes read, from 1).
    static std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t offset);
};

} // namespace engine
