/*
 * Turns JSON text into a tree and copies typed fields out of it into the caller's variables. The
 * field reads share one pattern: an absent key leaves the variable alone, a fitting value
 * overwrites it, and a value of the wrong kind adds a line to the shared fault list. The reads
 * return nothing and do not stop at a fault, so one pass can report several, and the caller learns
 * of them from that list. Paths are built up by key and index, so a nested fault names its exact
 * place.
 */
#include "levels/JsonReader.h"

#include "platform/JsonText.h"

#include <limits>

using nlohmann::json;

namespace {

// Gives -1 for a character that is no hex digit, which ParseColour uses to refuse the whole text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<json> JsonReader::Parse(const std::string& text) {
    std::string error;
    auto parsed = engine::JsonText::Parse(text, error);
    if (!parsed) Fault("", error);
    return parsed;
}

bool JsonReader::IsObject(const json& value, const std::string& path, std::string_view what) {
    if (value.is_object()) return true;
    Fault(path, Describe(value) + " is not " + std::string(what));
    return false;
}

bool JsonReader::IsArray(const json& value, const std::string& path, std::string_view what) {
    if (value.is_array()) return true;
    Fault(path, Describe(value) + " is not " + std::string(what));
    return false;
}

// Tests presence only: a key that holds null or a value of the wrong kind passes here and is
// judged by the typed read that follows.
bool JsonReader::Require(const json& object, const std::string& key, const std::string& path,
                         std::string_view what) {
    if (object.contains(key)) return true;
    Fault(FaultList::Field(path, key), "missing (required: " + std::string(what) + ")");
    return false;
}

void JsonReader::WarnUnknown(const json& object, const std::string& path,
                             std::initializer_list<std::string_view> known) {
    // An unknown key only earns a warning, so a misspelt optional field leaves its default in
    // force and the data is still used.
    for (const auto& [key, value] : object.items()) {
        bool isKnown = false;
        for (const auto k : known) isKnown = isKnown || k == key;
        if (!isKnown) Warn(FaultList::Field(path, key), "unknown field, ignored");
    }
}

std::optional<int32_t> JsonReader::ToInt(const json& value, const std::string& path) {
    // The test looks at how the number was written: 3.0 is stored as a floating-point value and is
    // refused, though it equals 3.
    if (!value.is_number_integer()) {
        Fault(path, Describe(value) + " is not an integer");
        return std::nullopt;
    }
    // The library keeps non-negative integers from a file as unsigned. They are compared as
    // uint64_t because a conversion to int64_t first could wrap: 18446744073709551615 would become
    // -1 and pass the range test.
    if (value.is_number_unsigned()
            ? value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
            : (value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
               value.get<int64_t>() > std::numeric_limits<int32_t>::max())) {
        Fault(path, Describe(value) + " is outside the 32-bit integer range");
        return std::nullopt;
    }
    return static_cast<int32_t>(value.get<int64_t>());
}

void JsonReader::Int(const json& object, const std::string& key, const std::string& path, int32_t& out) {
    // The key must be known to exist before object[key], since indexing a const object with a
    // missing key is undefined in this library. The other reads start with the same test.
    if (!object.contains(key)) return;
    if (auto v = ToInt(object[key], FaultList::Field(path, key))) out = *v;
}

void JsonReader::Bool(const json& object, const std::string& key, const std::string& path, bool& out) {
    if (!object.contains(key)) return;
    const json& value = object[key];
    if (value.is_boolean())
        out = value.get<bool>();
    else
        Fault(FaultList::Field(path, key), Describe(value) + " is not true or false");
}

void JsonReader::Float(const json& object, const std::string& key, const std::string& path, float& out) {
    if (!object.contains(key)) return;
    const json& value = object[key];
    // Integers count as numbers too, so 3 is accepted and read as 3.0.
    if (value.is_number())
        out = value.get<float>();
    else
        Fault(FaultList::Field(path, key), Describe(value) + " is not a number");
}

void JsonReader::String(const json& object, const std::string& key, const std::string& path,
                        std::string& out) {
    if (!object.contains(key)) return;
    const json& value = object[key];
    if (value.is_string())
        out = value.get<std::string>();
    else
        Fault(FaultList::Field(path, key), Describe(value) + " is not a text");
}

void JsonReader::OptionalString(const json& object, const std::string& key, const std::string& path,
                                std::optional<std::string>& out) {
    if (!object.contains(key) || object[key].is_null()) return;
    std::string text;
    // String reports a failure only through the fault list, so an unchanged count is the sign that
    // a text was read. An empty text therefore sets the field, while a wrong kind leaves it as it
    // was.
    const size_t before = _report.faults.size();
    String(object, key, path, text);
    if (_report.faults.size() == before) out = text;
}

void JsonReader::IntArray(const json& object, const std::string& key, const std::string& path,
                          std::vector<int32_t>& out) {
    if (!object.contains(key)) return;
    const std::string at = FaultList::Field(path, key);
    if (!IsArray(object[key], at, "an array of integers")) return;
    // Clearing waits until the value is known to be an array, so a wrong kind keeps the default
    // list. An empty array does replace it with an empty list.
    out.clear();
    // Bad elements are left out while the fault keeps the index from the file: [1, "x", 3] yields
    // 1 and 3 with a fault at [1].
    for (size_t i = 0; i < object[key].size(); ++i)
        if (auto v = ToInt(object[key][i], FaultList::Element(at, i))) out.push_back(*v);
}

void JsonReader::StringArray(const json& object, const std::string& key, const std::string& path,
                             std::vector<std::string>& out) {
    if (!object.contains(key)) return;
    const std::string at = FaultList::Field(path, key);
    if (!IsArray(object[key], at, "an array of texts")) return;
    out.clear();
    for (size_t i = 0; i < object[key].size(); ++i) {
        const json& value = object[key][i];
        if (value.is_string())
            out.push_back(value.get<std::string>());
        else
            Fault(FaultList::Element(at, i), Describe(value) + " is not a text");
    }
}

void JsonReader::ColourArray(const json& object, const std::string& key, const std::string& path,
                             std::vector<engine::Color>& out) {
    if (!object.contains(key)) return;
    const std::string at = FaultList::Field(path, key);
    if (!IsArray(object[key], at, "an array of colours")) return;
    out.clear();
    for (size_t i = 0; i < object[key].size(); ++i) {
        const json& value = object[key][i];
        std::optional<engine::Color> colour;
        // A value that is no text leaves the colour unset, so it ends in the same fault as a text
        // that ParseColour refuses.
        if (value.is_string()) colour = ParseColour(value.get<std::string>());
        if (colour)
            out.push_back(*colour);
        else
            Fault(FaultList::Element(at, i), Describe(value) + " is not a colour (#RRGGBB or #RRGGBBAA)");
    }
}

std::string JsonReader::Describe(const json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    std::string text = value.is_string() ? FaultList::Quoted(value.get<std::string>()) : value.dump();
    constexpr size_t kLongest = 40;
    // The cut comes after escaping and quoting, so a long text is shown without its closing quote,
    // at 43 characters with the dots.
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

std::optional<engine::Color> JsonReader::ParseColour(std::string_view text) {
    // The length is tested first, so text[0] is not read from an empty text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha stays 1, fully opaque, when the text has only three pairs.
    float parts[4] = {1, 1, 1, 1};
    // Seven characters give three pairs and nine give four. In "#FF8000" the pair for i = 1 sits
    // at positions 3 and 4: 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) return std::nullopt;
        parts[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return engine::Color{parts[0], parts[1], parts[2], parts[3]};
}
