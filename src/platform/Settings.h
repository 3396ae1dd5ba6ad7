#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Integer values by string key, kept in a JSON file. Changes stay in memory until Flush.
//
// The file is the player's progress, so nothing in it is lost: a file that cannot be read is never
// written over, and a file that reads but holds something other than integers is moved aside (to
// settings.json.broken, then .broken.2, ...) before defaults are used. A flush writes only the keys
// this object changed, over what the file holds by then, and nothing when nothing changed, so it
// never puts back a value another writer has changed since. It rewrites the file in place of the
// old one keeping its mode, and through a link, into the file the link names.
class Settings {
public:
    Settings() = default;
    explicit Settings(std::filesystem::path file);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const { return _values.contains(key); }
    void DeleteKey(const std::string& key);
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
    // The file a link at `_file` leads to, or `_file` itself.
    std::filesystem::path Target() const;
    void Load();
    // What the file holds now with this object's changes over it, and whether that is what it holds
    // already; false when it cannot be read.
    bool Merged(const std::filesystem::path& target, std::map<std::string, int>& values, bool& same);
    bool Write(const std::filesystem::path& target, const std::map<std::string, int>& values);
    void MoveAside(const std::string& reason);
    void KeepTheFile(const std::string& message);
    bool Refuse(const std::string& message);

    std::filesystem::path _file;
    std::map<std::string, int> _values;
    // The keys set or deleted (no value) since the last flush.
    std::map<std::string, std::optional<int>> _changes;
    bool _saving = true;
    bool _told = false;
    bool _lostChanges = false;
};

} // namespace engine
