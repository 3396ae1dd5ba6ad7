/*
 * Loads integer settings from a JSON file and writes them back on Flush. Construction reads the
 * file: a missing one means defaults, one that cannot be read switches saving off, and one with
 * unusable content is renamed so that the next Flush can create a fresh file. Flush replaces the
 * file through a temporary one, and its failures go through Refuse, which logs the first and
 * records that changes were lost. With an empty path everything stays in memory.
 */
#include "platform/Settings.h"

#include "platform/DataFile.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/PrintableText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace engine {
namespace {

bool WriteAll(int fd, const std::string& data) {
    size_t written = 0;
    while (written < data.size()) {
        // write may take only part of the data: if 60 of 100 bytes go out, the next round sends
        // the 40 from offset 60. A signal that arrives before any byte is written gives EINTR and
        // a retry.
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// A rename changes an entry in the folder, so the folder needs its own fsync for the change to
// last through a power loss. A bare file name has an empty parent path, which is opened as the
// current folder.
bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool FitsAnInt(const nlohmann::json& value) {
    // Unsigned values are compared as unsigned, since those above the int64_t range would change
    // when read as signed. For example, 2147483648 is one over the limit and is refused.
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
    _values[key] = value;
}

std::vector<std::string> Settings::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : _values) keys.push_back(entry.first);
    return keys;
}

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
        // Keys read before the bad one are already stored, so they are dropped: the result is all
        // values or none.
        values.clear();
        return false;
    }
    return true;
}

void Settings::Load() {
    if (_file.empty()) return;
    std::error_code ec;
    // A temporary file left by a flush that was interrupted holds nothing the real file lacks.
    std::filesystem::remove(std::filesystem::path(_file.string() + ".tmp"), ec);
    const auto read = DataFile::Read(_file);
    if (read.failure == DataFile::Failure::Missing) return;
    if (!read.bytes) {
        KeepTheFile("settings file " + _file.string() + " " + read.reason +
                    "; using defaults, and it is left as it is: progress will not be saved");
        return;
    }
    std::string reason;
    if (!Parse(*read.bytes, _values, reason)) MoveAside(reason);
}

std::filesystem::path Settings::BrokenName(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path name = file.string() + ".broken";
    // symlink_status also counts a dangling link as taken, which following the link would not.
    // With .broken present the next candidate is .broken.2.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, ec)); ++n)
        name = file.string() + ".broken." + std::to_string(n);
    return name;
}

void Settings::MoveAside(const std::string& reason) {
    _values.clear();
    const auto aside = BrokenName(_file);
    if (std::rename(_file.c_str(), aside.c_str()) != 0) {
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

bool Settings::Refuse(const std::string& message) {
    _lostChanges = true;
    if (!_told) Log::Error(message);
    _told = true;
    return false;
}

bool Settings::Flush() {
    if (_file.empty()) return true;
    // StopSaving has already set _told, so this only records the loss and logs nothing.
    if (!_saving) return Refuse("");
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : _values) json[key] = value;
    const std::string data = json.dump(2) + "\n";
    // A kill at any instant must leave either the old file or the new one: write aside, sync, rename.
    const auto temp = std::filesystem::path(_file.string() + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Refuse("could not write settings to " + temp.string() + ": " + std::strerror(errno) +
                      "; progress is not saved");
    // Synced before the rename, as otherwise the new name could reach the disk ahead of its
    // contents.
    const bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(temp.c_str(), _file.c_str()) != 0) {
        // Copied before unlink, which can overwrite errno.
        const std::string error = std::strerror(errno);
        ::unlink(temp.c_str());
        return Refuse("could not write settings to " + _file.string() + ": " + error +
                      "; progress is not saved");
    }
    // The result is not used: the new file is already in place under its final name.
    SyncFolder(_file.parent_path());
    return true;
}

} // namespace engine
