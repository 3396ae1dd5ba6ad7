/*
 * Turns a JSON word list into TextFeedback entries and collects faults as it goes. Load reads the
 * file and hands the text to Parse, which can also be used alone on text from elsewhere. An
 * unreadable file or a wrong outer shape stops the work at once, while a fault inside an entry is
 * noted and reading goes on, so one run reports as many faults as it can. Both append to the
 * caller's lists without clearing them, and `words` may have grown even when the result is false.
 */
#include "feedback/FeedbackWordsLoader.h"

#include "platform/DataFile.h"
#include "platform/JsonText.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace {

// Takes #RRGGBB or #RRGGBBAA, in either letter case. "#FFD23F" gives the bytes 255, 210 and 63, so
// about 1.0, 0.82 and 0.25, with alpha left at 255, which is 1.
std::optional<engine::Color> ParseHexColour(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Reads two hex digits, the first worth sixteen times the second: "D2" is 13 * 16 + 2 = 210.
    // Minus one marks a bad digit, since no valid pair is negative.
    auto byte = [&](size_t at) -> int {
        int v = 0;
        for (size_t i = at; i < at + 2; ++i) {
            const char c = text[i];
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (d < 0) return -1;
            v = v * 16 + d;
        }
        return v;
    };
    int parts[4] = {0, 0, 0, 255};
    // Runs three times for 7 characters and four times for 9; the pairs start at positions 1, 3, 5
    // and 7, just after the '#'.
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i)
        if ((parts[i] = byte(1 + 2 * i)) < 0) return std::nullopt;
    return engine::Color{parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
}

// Characters as a reader counts them: UTF-8 sequences, not bytes.
size_t Characters(const std::string& utf8) {
    size_t count = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so the two bytes of "é" count
    // once.
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

std::optional<FeedbackType> ParseSize(const std::string& text) {
    if (text == "Small") return FeedbackType::Small;
    if (text == "Medium") return FeedbackType::Medium;
    if (text == "Big") return FeedbackType::Big;
    return std::nullopt;
}

} // namespace

bool FeedbackWordsLoader::Load(const std::filesystem::path& file, std::vector<TextFeedback>& words,
                               std::vector<std::string>& faults) {
    const auto read = engine::DataFile::Read(file);
    if (!read.bytes) {
        // A read fault gives the whole path, while faults found by Parse carry only the file name.
        faults.push_back(file.string() + ": " + read.reason);
        return false;
    }
    return Parse(*read.bytes, file.filename().string(), words, faults);
}

bool FeedbackWordsLoader::Parse(const std::string& text, const std::string& fileName,
                                std::vector<TextFeedback>& words, std::vector<std::string>& faults) {
    // The list may already hold faults from earlier files, so success means that it did not grow
    // here, not that it is empty.
    const size_t before = faults.size();
    std::string error;
    const auto parsed = engine::JsonText::Parse(text, error);
    if (!parsed) {
        faults.push_back(fileName + ": " + error);
        return false;
    }
    const nlohmann::json& json = *parsed;
    // The order of these tests matters: `json` is const, and indexing a const object with a
    // missing key is undefined in nlohmann::json. The same order, contains before type before get,
    // is kept for each field below.
    if (!json.is_object() || !json.contains("words") || !json["words"].is_array()) {
        faults.push_back(fileName + ": words: an array of words is required");
        return false;
    }
    bool seen[3] = {false, false, false};
    for (size_t i = 0; i < json["words"].size(); ++i) {
        const auto& w = json["words"][i];
        const std::string at = fileName + ": words[" + std::to_string(i) + "]";
        if (!w.is_object()) {
            faults.push_back(at + ": an object with text, color and size is required");
            continue;
        }
        TextFeedback entry;
        if (!w.contains("text") || !w["text"].is_string() || w["text"].get<std::string>().empty())
            faults.push_back(at + ".text: a non-empty text is required");
        else if (const size_t length = Characters(w["text"].get<std::string>()); length > kLongestText)
            faults.push_back(at + ".text: " + std::to_string(length) + " characters, more than the " +
                             std::to_string(kLongestText) + " the game is known to handle");
        else
            entry.Text = w["text"].get<std::string>();
        std::optional<engine::Color> colour;
        if (w.contains("color") && w["color"].is_string())
            colour = ParseHexColour(w["color"].get<std::string>());
        if (!colour)
            faults.push_back(at + ".color: a colour like \"#FFD23F\" is required");
        else
            entry.Color = *colour;
        std::optional<FeedbackType> size;
        if (w.contains("size") && w["size"].is_string()) size = ParseSize(w["size"].get<std::string>());
        if (!size)
            faults.push_back(at + ".size: Small, Medium or Big is required");
        else
            entry.FeedbackType = *size;
        // The text does not count here, so a word with a faulty text still marks its size as seen
        // and does not cause a second, misleading fault about a missing size.
        if (colour && size) {
            seen[static_cast<int>(*size)] = true;
            words.push_back(entry);
        }
    }
    // Listed in the order of the FeedbackType values, because `seen` is indexed by the cast value.
    const char* names[3] = {"Small", "Medium", "Big"};
    for (int s = 0; s < 3; ++s)
        if (!seen[s]) faults.push_back(fileName + ": words: no word of size " + names[s]);
    return faults.size() == before;
}
