#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

// Integer values by string key, kept in a JSON file. Changes stay in memory until Flush.
class Settings {
public:
    Settings() = default;
    explicit Settings(std::filesystem::path file);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const { return _values.contains(key); }
    void DeleteKey(const std::string& key) { _values.erase(key); }
    // Returns false (and logs) when the file could not be written; the old file is then intact.
    bool Flush();

    const std::filesystem::path& file() const { return _file; }

private:
    void Load();
    void MoveAside(const std::string& reason);

    std::filesystem::path _file;
    std::map<std::string, int> _values;
};

} // namespace engine
