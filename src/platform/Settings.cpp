/*
 * Holds integer settings in memory and saves them to a JSON file. Loading fills _values; setters
 * update it and note each difference in _changes. Flush rereads the file, lays only those changes
 * over it and replaces it through a temporary file, so keys another process has written survive. A
 * file that cannot be parsed is moved aside, and one that cannot be read or moved is left alone.
 */
#include "platform/Settings.h"

#include "platform/DataFile.h"
#include "platform/Host.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/PrintableText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// write may take only part of the data: if 6 of 10 bytes go out, the next round sends the last 4
// from offset 6. A signal before anything was written (EINTR) just repeats the round.
bool WriteAll(int fd, const std::string& data) {
    size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// A rename is recorded in the folder, so syncing the file alone does not make it last through a
// power cut.
bool SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Expects an integer value. Unsigned numbers are compared as unsigned first: 2^64-1 read as
// int64_t would be -1 and seem to fit.
bool FitsAnInt(const nlohmann::json& value) {
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    const auto number = value.get<int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

} // namespace

Settings::Settings(std::filesystem::path file) : _file(std::move(file)) {
    Load();
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
    const auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

void Settings::SetInt(const std::string& key, int value) {
    const auto it = _values.find(key);
    // Setting a value it already has leaves no change behind, so Flush has nothing to do.
    if (it != _values.end() && it->second == value) return;
    _values[key] = value;
    _changes[key] = value;
}

void Settings::DeleteKey(const std::string& key) {
    // An empty optional marks a deletion, so that Merged erases the key from the file instead of
    // keeping it.
    if (_values.erase(key) > 0) _changes[key] = std::nullopt;
}

std::vector<std::string> Settings::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : _values) keys.push_back(entry.first);
    return keys;
}

// All or nothing: one bad value empties `values` and names the key in `reason`. The key is escaped
// because the message ends up in the log.
bool Settings::Parse(const std::string& text, std::map<std::string, int>& values, std::string& reason) {
    values.clear();
    std::string error;
    const auto json = JsonText::Parse(text, error);
    if (!json) {
        reason = "it is not JSON: " + error;
        return false;
    }
    if (!json->is_object()) {
        reason = "it is not a JSON object";
        return false;
    }
    for (const auto& [key, value] : json->items()) {
        const std::string name = "\"" + PrintableText::Escape(key) + "\"";
        if (!value.is_number_integer()) {
            reason = "the value of " + name + " is not an integer";
        } else if (!FitsAnInt(value)) {
            // Read as an int, 4294967302 would quietly become 6: the player's number is not that.
            reason = "the value of " + name + " is outside the integer range";
        } else {
            values[key] = value.get<int>();
            continue;
        }
        values.clear();
        return false;
    }
    return true;
}

// Renaming onto a symbolic link would replace the link itself, so writes and moves go to the file
// it leads to.
std::filesystem::path Settings::Target() const {
    std::filesystem::path path = _file;
    std::error_code ec;
    // As many links as the system itself follows; a loop ends there and fails at the open.
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(path, ec); ++hops) {
        const auto link = std::filesystem::read_symlink(path, ec);
        if (ec) break;
        // A relative link counts from its own folder: a/s.json linking to ../b/s.json gives
        // a/../b/s.json.
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return path;
}

void Settings::Load() {
    if (_file.empty()) return;
    std::error_code ec;
    // A temporary file left by a flush that was interrupted holds nothing the real file lacks.
    std::filesystem::remove(std::filesystem::path(Target().string() + ".tmp"), ec);
    const auto read = DataFile::Read(_file);
    // No file yet is normal, as on a first run: defaults apply and saving stays on.
    if (read.failure == DataFile::Failure::Missing) return;
    if (!read.bytes) {
        KeepTheFile("settings file " + _file.string() + " " + read.reason +
                    "; using defaults, and it is left as it is: progress will not be saved");
        return;
    }
    std::string reason;
    if (!Parse(*read.bytes, _values, reason)) MoveAside(reason);
}

// Tries .broken, then .broken.2, .broken.3 and so on, since rename would overwrite an earlier one.
// symlink_status makes a dangling link count as taken too.
std::filesystem::path Settings::BrokenName(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path name = file.string() + ".broken";
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, ec)); ++n)
        name = file.string() + ".broken." + std::to_string(n);
    return name;
}

// After a successful move the path is free, and the next Flush with changes makes a new file
// there.
void Settings::MoveAside(const std::string& reason) {
    _values.clear();
    // A link stays where it is; the broken file it leads to is moved aside beside itself.
    const auto target = Target();
    const auto aside = BrokenName(target);
    if (std::rename(target.c_str(), aside.c_str()) != 0) {
        KeepTheFile("settings file " + _file.string() + " is unreadable (" + reason +
                    ") and could not be moved to " + aside.string() + " (" + std::strerror(errno) +
                    "); using defaults, and it is left as it is: progress will not be saved");
        return;
    }
    Log::Warning("settings file " + _file.string() + " is unreadable (" + reason + "); moved it to " +
                 aside.string() + " and using defaults");
}

void Settings::KeepTheFile(const std::string& message) {
    Log::Error(message);
    StopSaving();
}

// Returns false so that callers can refuse and return in one statement. Once _told is set, later
// messages are dropped, so repeated flushes do not fill the log.
bool Settings::Refuse(const std::string& message) {
    _lostChanges = true;
    if (!_told) Log::Error(message);
    _told = true;
    return false;
}

// On failure _changes is kept, so the next Flush tries the same changes again.
bool Settings::Flush() {
    if (_file.empty()) return true;
    if (!_saving) return Refuse("");
    if (_changes.empty()) return true;
    const auto target = Target();
    std::map<std::string, int> values;
    bool same = false;
    if (!Merged(target, values, same) || (!same && !Write(target, values))) return false;
    // Takes in keys that others added to the file since the last read.
    _values = std::move(values);
    _changes.clear();
    return true;
}

// If the file now holds a=1, b=2 and the only change here is a=3, the result is a=3, b=2. Sets
// `same` when nothing needs writing.
bool Settings::Merged(const std::filesystem::path& target, std::map<std::string, int>& values, bool& same) {
    const auto read = DataFile::Read(target);
    if (read.failure != DataFile::Failure::Missing) {
        if (!read.bytes)
            return Refuse("settings file " + _file.string() + " " + read.reason +
                          "; it is left as it is: progress is not saved");
        std::string reason;
        // Broken since it was read: it goes aside like a file broken at the start.
        if (!Parse(*read.bytes, values, reason)) {
            // MoveAside empties _values, so they are held here and put back: a flush that fails
            // later still leaves them readable.
            const auto kept = std::move(_values);
            MoveAside(reason);
            _values = kept;
            if (!_saving) return Refuse("");
        }
    }
    const auto before = values;
    for (const auto& [key, value] : _changes) {
        if (value)
            values[key] = *value;
        else
            values.erase(key);
    }
    // Changes that came to nothing (a value set and set back) leave the file, or its absence, alone.
    same = values == before && (read.bytes || values.empty());
    return true;
}

bool Settings::Write(const std::filesystem::path& target, const std::map<std::string, int>& values) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values) json[key] = value;
    const std::string data = json.dump(2) + "\n";
    // The player may have made the file private (0600); the new one is made the same.
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    // A kill at any instant must leave either the old file or the new one: write aside, sync, rename.
    const auto temp = std::filesystem::path(target.string() + ".tmp");
    // Placed beside the target so that the rename stays on one file system, where it is atomic.
    // O_TRUNC clears any leftover.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Refuse("could not write settings to " + temp.string() + ": " + std::strerror(errno) +
                      "; progress is not saved");
    // The order matters: permissions are set before any data goes in, so private settings are
    // never readable more widely, and the data is synced before the rename can expose it. The mask
    // drops the file type bits, turning 0100600 into 0600.
    const bool written =
        (!existed || ::fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, data) && ::fsync(fd) == 0;
    // Saved because close may overwrite errno.
    const int writeError = errno;
    ::close(fd);
    if (!written || std::rename(temp.c_str(), target.c_str()) != 0) {
        const std::string error = std::strerror(written ? errno : writeError);
        ::unlink(temp.c_str());
        return Refuse("could not write settings to " + _file.string() + ": " + error +
                      "; progress is not saved");
    }
    // The new file is already in place, so a failed folder sync does not make the save fail.
    SyncFolder(target.parent_path());
    Host::Persist();
    return true;
}

} // namespace engine
