#pragma once

#include "feedback/TextFeedback.h"

#include <filesystem>
#include <string>
#include <vector>

// Reads the floating words of assets/feedback.json; a fault is one line naming the file, the entry
// and the field.
class FeedbackWordsLoader {
public:
    // A floating word is a word or two across the board; a longer text only slows every frame that
    // lays it out.
    static constexpr size_t kLongestText = 32;

    static bool Load(const std::filesystem::path& file, std::vector<TextFeedback>& words,
                     std::vector<std::string>& faults);
    static bool Parse(const std::string& text, const std::string& fileName, std::vector<TextFeedback>& words,
                      std::vector<std::string>& faults);
};
