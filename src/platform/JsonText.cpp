#include "platform/JsonText.h"

#include <algorithm>

namespace engine {
namespace {

using nlohmann::json;

// The library's own DOM builder, told where the parser stood when it gave up: a number overflow
// reaches us as an exception without a position.
class PositionedDomParser : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    explicit PositionedDomParser(json& root) : json_sax_dom_parser(root, true) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        failedAt = position;
        return json_sax_dom_parser::parse_error(position, token, ex);
    }

    std::size_t failedAt = 0;
};

// The explanation the library gives after its own position text, e.g. "syntax error while parsing
// value - invalid literal; last read: 'tru'".
std::string Detail(const std::string& what) {
    const size_t position = what.find("column ");
    const size_t colon = position == std::string::npos ? std::string::npos : what.find(": ", position);
    if (colon != std::string::npos) return what.substr(colon + 2);
    const size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

} // namespace

std::optional<json> JsonText::Parse(const std::string& text, std::string& error) {
    json root;
    PositionedDomParser builder(root);
    try {
        json::sax_parse(text, &builder);
        return root;
    } catch (const json::exception& e) {
        const auto [line, column] = LineAndColumn(text, builder.failedAt);
        error =
            "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + Detail(e.what());
        return std::nullopt;
    }
}

std::pair<size_t, size_t> JsonText::LineAndColumn(const std::string& text, size_t offset) {
    // The offending byte is number `offset`; the lines before it end at the line feeds before it.
    const size_t end = std::min(offset > 0 ? offset - 1 : 0, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, end - lineStart + 1};
}

} // namespace engine
