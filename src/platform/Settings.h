#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Integer values by string key, kept in a JSON file. Changes stay in memory until Flush.
//
// The file is the player's progress, so nothing in it is lost: a file that cannot be read is never
// written over, and a file that reads but holds something other than integers is moved aside (to
// settings.json.broken, then .broken.2, ...) before defaults are used.
class Settings {
public:
    Settings() = default;
    explicit Settings(std::filesystem::path file);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const { return _values.contains(key); }
    void DeleteKey(const std::string& key) { _values.erase(key); }
    // Every key that holds a value, in order.
    std::vector<std::string> Keys() const;
    // Returns false when the file could not be written (the old file is then intact). The first
    // failure is logged; later ones are not, so the player is told once.
    bool Flush();
    // Keeps every later Flush from writing, after the caller has said why.
    void StopSaving() {
        _saving = false;
        _told = true;
    }

    // False once a change could not be saved, or the file cannot be saved at all.
    bool saved() const { return !_lostChanges; }
    const std::filesystem::path& file() const { return _file; }

    // The values the text holds; false, with `values` empty and `reason` set, when it is not an
    // object of integers that each fit an int.
    static bool Parse(const std::string& text, std::map<std::string, int>& values, std::string& reason);
    // The first of file.broken, file.broken.2, file.broken.3, ... that does not exist.
    static std::filesystem::path BrokenName(const std::filesystem::path& file);

private:
    void Load();
    void MoveAside(const std::string& reason);
    void KeepTheFile(const std::string& message);
    bool Refuse(const std::string& message);

    std::filesystem::path _file;
    std::map<std::string, int> _values;
    bool _saving = true;
    bool _told = false;
    bool _lostChanges = false;
};

} // namespace engine
