#pragma once

#include <string>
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
    static std::string Field(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    static std::string Element(const std::string& path, size_t index) {
        return path + "[" + std::to_string(index) + "]";
    }
};
