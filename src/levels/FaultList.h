#pragma once

#include "platform/PrintableText.h"

#include <string>
#include <string_view>
#include <vector>

// Lines about authored data, each naming the file, the record and the field. Faults refuse the data;
// warnings (an unknown field, say) are shown and the data is still used.
struct FaultList {
    std::vector<std::string> faults;
    std::vector<std::string> warnings;

    void Fault(const std::string& file, const std::string& path, const std::string& message) {
        faults.push_back(Line(file, path, message));
    }
    void Warn(const std::string& file, const std::string& path, const std::string& message) {
        warnings.push_back(Line(file, path, message));
    }

    static std::string Line(const std::string& file, const std::string& path, const std::string& message) {
        return path.empty() ? file + ": " + message : file + ": " + path + ": " + message;
    }
    // Keys come from the file too, so they are escaped like every other text of it.
    static std::string Field(const std::string& path, const std::string& key) {
        return path.empty() ? Name(key) : path + "." + Name(key);
    }
    static std::string Element(const std::string& path, size_t index) {
        return path + "[" + std::to_string(index) + "]";
    }
    // A text from the data as it may be shown on a terminal.
    static std::string Name(std::string_view text) { return engine::PrintableText::Escape(text); }
    // The same, in double quotes.
    static std::string Quoted(std::string_view text) { return "\"" + Name(text) + "\""; }
};
