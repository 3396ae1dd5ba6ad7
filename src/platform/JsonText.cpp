#include "platform/JsonText.h"

#include "platform/PrintableText.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// Hands the text to the parser a byte at a time and counts the bytes read: the library tells a key
// no position, and the parser has read a key's closing quote, and no further, when it hands the key on.
class CountingReader {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingReader(const char* at, size_t& read) : _at(at), _read(&read) {}

    const char& operator*() const {
        ++*_read;
        return *_at;
    }
    CountingReader& operator++() {
        ++_at;
        return *this;
    }
    CountingReader operator++(int) {
        CountingReader before = *this;
        ++_at;
        return before;
    }
    bool operator==(const CountingReader& other) const { return _at == other._at; }

private:
    const char* _at;
    size_t* _read;
};

// The library's own DOM builder, told where the parser stood when it gave up (a number overflow
// reaches us as an exception without a position), and refusing a key an object already has: the
// library would keep the last value and drop the first without a word.
class CheckedDomParser : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    CheckedDomParser(json& root, const size_t& read) : json_sax_dom_parser(root, true), _read(read) {}

    bool start_object(std::size_t length) {
        _keys.emplace_back();
        return json_sax_dom_parser::start_object(length);
    }
    bool end_object() {
        _keys.pop_back();
        return json_sax_dom_parser::end_object();
    }
    bool key(string_t& name) {
        if (!_keys.back().insert(name).second) {
            duplicateKey = name;
            duplicateAt = _read;
            return false;
        }
        return json_sax_dom_parser::key(name);
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        failedAt = position;
        return json_sax_dom_parser::parse_error(position, token, ex);
    }

    std::size_t failedAt = 0;
    std::optional<std::string> duplicateKey;
    std::size_t duplicateAt = 0;

private:
    const size_t& _read;
    // The keys of each object still open, the innermost last.
    std::vector<std::set<std::string>> _keys;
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
    size_t read = 0;
    CheckedDomParser builder(root, read);
    const CountingReader begin(text.data(), read);
    const CountingReader end(text.data() + text.size(), read);
    try {
        if (json::sax_parse(begin, end, &builder)) return root;
        const size_t line = LineAndColumn(text, builder.duplicateAt).first;
        error = "line " + std::to_string(line) + ": the key \"" +
                PrintableText::Escape(*builder.duplicateKey) + "\" is given twice in one object";
        return std::nullopt;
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
