/*
 * Opens and reads regular files up to a size limit, turning each refusal into a failure kind and a
 * short reason. Read gets its descriptor from Open, which checks the opened file and not the path,
 * so the file that passed is the one read even if the path changes meanwhile. Nothing is kept
 * between calls.
 */
#include "platform/DataFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string NotRegularReason(mode_t mode) {
    // The fallback text already says what the suffix would, so it goes without it.
    const std::string kind = KindOf(mode);
    return "is " + kind + (kind == "not a regular file" ? "" : ", not a regular file");
}

DataFile::Result Failed(DataFile::Failure failure, std::string reason) {
    DataFile::Result result;
    result.failure = failure;
    result.reason = std::move(reason);
    return result;
}

std::string TooLarge(size_t limit) {
    return "is larger than the " + DataFile::SizeText(limit) + " a data file may have";
}

} // namespace

// On success the caller owns the descriptor and must close it; each refusal after the open closes
// it here.
int DataFile::Open(const std::filesystem::path& file, size_t limit, Result& result) {
    // Non-blocking, so that a pipe without a writer cannot hold the game at the open itself.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Copied first, since building the strings below may change errno.
        const int error = errno;
        result = error == ENOENT ? Failed(Failure::Missing, "does not exist")
                                 : Failed(Failure::Unreadable,
                                          std::string("cannot be read (") + std::strerror(error) + ")");
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result = Failed(Failure::Unreadable, std::string("cannot be read (") + std::strerror(errno) + ")");
        ::close(fd);
        return -1;
    }
    // A folder can be opened read-only without an error, so the open alone does not rule it out.
    if (!S_ISREG(info.st_mode)) {
        result = Failed(Failure::NotRegular, NotRegularReason(info.st_mode));
        ::close(fd);
        return -1;
    }
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        result = Failed(Failure::TooLarge, TooLarge(limit));
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    result = Result{};
    return fd;
}

DataFile::Result DataFile::Read(const std::filesystem::path& file, size_t limit) {
    Result result;
    const int fd = Open(file, limit, result);
    if (fd < 0) return result;
    std::string bytes;
    // Room for the whole file as it stands, so that a large one (the music) is not copied over and
    // over as the text grows.
    if (struct stat info{}; ::fstat(fd, &info) == 0)
        bytes.reserve(std::min(static_cast<size_t>(info.st_size), limit));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal cut the call short before any byte came, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result =
                Failed(Failure::Unreadable, std::string("cannot be read (") + std::strerror(errno) + ")");
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        // The file may grow while it is read; the limit holds for what is read, not what was stat'ed.
        if (bytes.size() + static_cast<size_t>(n) > limit) {
            ::close(fd);
            return Failed(Failure::TooLarge, TooLarge(limit));
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // Set only once the end was reached, so an empty file gives an empty string and a failure
    // gives no value.
    result.bytes = std::move(bytes);
    return result;
}

bool DataFile::StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute()) return false;
    // Whole path parts are compared: "a..b/c" passes, while "a/../b" is refused although it would
    // end up inside.
    return std::none_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
}

std::string DataFile::WhyNotWritable(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return "is a folder";
    if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return NotRegularReason(info.st_mode);
    // A missing file is no reason in itself, as opening for writing may create it, so it gets the
    // general text below.
    if (::access(file.c_str(), W_OK) != 0 && errno != ENOENT)
        return std::string("cannot be written (") + std::strerror(errno) + ")";
    return "cannot be opened for writing";
}

std::string DataFile::SizeText(size_t bytes) {
    // A unit is used only where it comes out exact: 1572864 bytes is 1.5 MiB and so reads "1536
    // KiB", and 1500 stays "1500 bytes".
    if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

} // namespace engine
