#pragma once

#include "feedback/TextFeedback.h"

#include <filesystem>
#include <string>
#include <vector>

// Reads the floating words of assets/feedback.json; a fault is one line naming the file, the entry
// and the field.
class FeedbackWordsLoader {
public:
    static bool Load(const std::filesystem::path& file, std::vector<TextFeedback>& words,
                     std::vector<std::string>& faults);
    static bool Parse(const std::string& text, const std::string& fileName, std::vector<TextFeedback>& words,
                      std::vector<std::string>& faults);
};
