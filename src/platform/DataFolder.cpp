#include "platform/DataFolder.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

// Each missing folder on the way gets mode 0700; folders that exist keep theirs.
void MakeFolders(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> missing;
    std::error_code ec;
    for (auto path = folder;
         !path.empty() && !std::filesystem::exists(std::filesystem::symlink_status(path, ec));
         path = path.parent_path()) {
        missing.push_back(path);
        if (path == path.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) ::mkdir(it->c_str(), 0700);
}

// Why nothing can be saved in the folder; empty when it is a folder the game may write in.
std::string Problem(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) return "it does not exist and cannot be created";
    if (!std::filesystem::is_directory(dir, ec)) return "it is not a folder";
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return std::string("it is not writable (") + std::strerror(errno) + ")";
    return {};
}

} // namespace

DataFolder::DataFolder(const std::filesystem::path& folder, bool lock) : _folder(folder) {
    if (_folder.empty()) return;
    MakeFolders(_folder);
    if (lock) Lock();
    if (_state == State::Taken) return;
    _problem = Problem(_folder);
    _state = _problem.empty() ? State::Ours : State::Unusable;
}

DataFolder::~DataFolder() {
    if (_lock >= 0) ::close(_lock);
}

void DataFolder::Lock() {
    // O_DIRECTORY: only a folder is opened, so nothing in its place can hold the game at the open.
    _lock = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not a folder: nothing can be kept in it anyway, and the checks after say why.
    if (_lock < 0) return;
    if (::flock(_lock, LOCK_EX | LOCK_NB) == 0) return;
    if (errno == EWOULDBLOCK) {
        _state = State::Taken;
        return;
    }
    // A file system without locks (some network shares): the game runs, unguarded, and says so.
    Log::Warning("the data folder " + _folder.string() + " cannot be locked (" + std::strerror(errno) +
                 "); a second game started on it could write over this one's progress");
}

std::filesystem::path DataFolder::operator/(const std::string& file) const {
    return _folder.empty() ? std::filesystem::path{} : _folder / file;
}

} // namespace engine
