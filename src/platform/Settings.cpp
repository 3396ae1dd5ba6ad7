#include "platform/Settings.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace {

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

bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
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

void Settings::Load() {
    std::error_code ec;
    if (_file.empty()) return;
    // A temporary file left by a flush that was interrupted holds nothing the real file lacks.
    std::filesystem::remove(std::filesystem::path(_file.string() + ".tmp"), ec);
    if (!std::filesystem::exists(_file, ec)) return;
    std::ifstream in(_file);
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        MoveAside("it is not a JSON object");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (!value.is_number_integer()) {
            MoveAside("the value of \"" + key + "\" is not an integer");
            return;
        }
        _values[key] = value.get<int>();
    }
}

void Settings::MoveAside(const std::string& reason) {
    _values.clear();
    const auto aside = std::filesystem::path(_file.string() + ".broken");
    std::error_code ec;
    std::filesystem::rename(_file, aside, ec);
    Log::Warning("settings file " + _file.string() + " is unreadable (" + reason + "); moved it to " +
                 aside.string() + " and using defaults");
}

bool Settings::Flush() {
    if (_file.empty()) return true;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : _values) json[key] = value;
    const std::string data = json.dump(2) + "\n";
    // A kill at any instant must leave either the old file or the new one: write aside, sync, rename.
    const auto temp = std::filesystem::path(_file.string() + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        Log::Error("could not write settings to " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(temp.c_str(), _file.c_str()) != 0) {
        Log::Error("could not write settings to " + _file.string() + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(_file.parent_path());
    return true;
}

} // namespace engine
