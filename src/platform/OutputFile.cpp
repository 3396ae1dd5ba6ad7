#include "platform/OutputFile.h"

#include "platform/DataFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Without O_CREAT when only looking: a check must leave the folder as it was.
int OpenWithoutBlocking(const std::filesystem::path& file, int flags, std::string& problem) {
    // O_NONBLOCK: a pipe without a reader fails at once (ENXIO) instead of waiting for one.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | flags, 0644);
    if (fd < 0) {
        problem = errno == ENOENT ? std::string() : DataFile::WhyNotWritable(file);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = DataFile::WhyNotWritable(file);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

OutputFile::~OutputFile() {
    Close();
}

bool OutputFile::Open(const std::filesystem::path& file, Mode mode) {
    Close();
    _problem.clear();
    _fd = OpenWithoutBlocking(file, O_CREAT | (mode == Mode::Append ? O_APPEND : 0), _problem);
    if (_fd < 0) {
        if (_problem.empty()) _problem = DataFile::WhyNotWritable(file);
        return false;
    }
    // Truncated only once it is known to be a regular file: a device in its place is left alone.
    if (mode == Mode::Truncate && ::ftruncate(_fd, 0) != 0) {
        _problem = std::string("cannot be written (") + std::strerror(errno) + ")";
        Close();
        return false;
    }
    return true;
}

bool OutputFile::Write(std::string_view text) {
    if (_fd < 0) return false;
    while (!text.empty()) {
        const ssize_t n = ::write(_fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            _problem = std::string("could not be written (") + std::strerror(errno) + ")";
            Close();
            return false;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string OutputFile::Check(const std::filesystem::path& file) {
    std::string problem;
    const int fd = OpenWithoutBlocking(file, 0, problem);
    if (fd >= 0) ::close(fd);
    return problem;
}

void OutputFile::Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
}

} // namespace engine
