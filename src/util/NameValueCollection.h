#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Names with every value added under each, names in the order first added, values in the order added.
class NameValueCollection {
public:
    void Add(std::string name, std::string value);
    // The values under `name`, empty when the name was never added.
    std::vector<std::string> GetValues(std::string_view name) const;
    std::vector<std::string> Keys() const;
    size_t Count() const { return _entries.size(); }

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> _entries;
};
