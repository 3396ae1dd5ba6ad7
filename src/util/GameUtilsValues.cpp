/*
 * Reads booleans, vectors, quaternions and URL parameters from text. Split does the cutting for
 * all but the booleans, and NumberText converts the pieces that are numbers. The Parse methods
 * return false on bad input and write their output only once everything has been read, so a
 * caller's default survives a failure.
 */
#include "util/GameUtils.h"

#include <algorithm>
#include <cctype>

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // With both end positions given, texts of different lengths compare unequal. The casts matter
    // because tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

// Gives one part more than there are separators, empty ones included: "a||b" cut at the bar gives
// a, an empty part and b, and empty text gives one empty part. The parts are views into the text,
// which must outlive them.
std::vector<std::string_view> GameUtils::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool GameUtils::ParseBool(std::string_view text, bool& out) {
    if (EqualsIgnoringCase(text, "true")) {
        out = true;
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        out = false;
        return true;
    }
    return false;
}

bool GameUtils::ParseVector3(std::string_view text, engine::Vec3& out) {
    const std::vector<std::string_view> parts = Split(text, '|');
    engine::Vec3 parsed;
    // Needs at least three parts and ignores further ones: "1|2.5|-3" gives 1, 2.5, -3.
    if (parts.size() < 3 || !NumberText::Parse(parts[0], parsed.x) ||
        !NumberText::Parse(parts[1], parsed.y) || !NumberText::Parse(parts[2], parsed.z))
        return false;
    out = parsed;
    return true;
}

bool GameUtils::ParseQuaternion(std::string_view text, Quaternion& out) {
    const std::vector<std::string_view> parts = Split(text, '|');
    Quaternion parsed;
    // The order is x, y, z, w, and all four are required.
    if (parts.size() < 4 || !NumberText::Parse(parts[0], parsed.x) ||
        !NumberText::Parse(parts[1], parsed.y) || !NumberText::Parse(parts[2], parsed.z) ||
        !NumberText::Parse(parts[3], parsed.w))
        return false;
    out = parsed;
    return true;
}

// Everything up to the first question mark is dropped, if there is one. "p?a=1&b=2&a=3" gives a
// the values 1 and 3, and b the value 2. Nothing is percent-decoded.
NameValueCollection GameUtils::parseKeyValueURL(std::string_view url_vars) {
    const size_t question = url_vars.find('?');
    if (question != std::string_view::npos) url_vars.remove_prefix(question + 1);
    NameValueCollection result;
    for (std::string_view piece : Split(url_vars, '&')) {
        const std::vector<std::string_view> parts = Split(piece, '=');
        // A piece has a value only when it holds exactly one equals sign; any other piece is
        // stored under its first part with an empty value.
        result.Add(std::string(parts[0]), parts.size() == 2 ? std::string(parts[1]) : std::string());
    }
    return result;
}
