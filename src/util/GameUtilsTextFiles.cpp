/*
 * Saves, loads and deletes text files as lists of lines. A save joins the lines into one text and
 * either replaces the file by way of a temporary sibling or appends to it. A load takes the bytes
 * from a plain path or from the resource folder, drops the byte-order mark and splits the rest
 * into lines. Failures inside a save or load travel as exceptions, which SaveTextFile and
 * LoadTextFile turn into a log entry and a false or absent result. The resource folder is shared
 * state and has to be set before a resource is loaded.
 */
#include "platform/DataFile.h"
#include "platform/Log.h"
#include "util/FileUtils.h"
#include "util/GameUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Tessel::Build::FileUtils;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads errno, so callers build the message right after the failed call, before close, unlink or
// ftruncate can overwrite it.
std::string SystemError(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// write may take fewer bytes than asked: if 4 of 10 go out, the loop goes on with the other 6. A
// call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Each line gets a line feed, the last one too: "a" and "b" become "a\nb\n", which SplitLines
// turns back into the same two lines.
std::string FileText(const std::vector<std::string>& lines, bool withMark) {
    std::string text(withMark ? kByteOrderMark : std::string_view{});
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Writes `text` to the open file, makes a regular file durable and closes it; on failure throws what
// went wrong.
void WriteAndClose(int fd, std::string_view text, const std::filesystem::path& path, bool regular) {
    // Pipes and many devices refuse fsync, so it is asked of regular files only; otherwise a good
    // write would count as failed.
    if (!WriteAll(fd, text) || (regular && ::fsync(fd) != 0)) {
        const std::string error = SystemError("cannot write", path);
        ::close(fd);
        throw std::runtime_error(error);
    }
    if (::close(fd) != 0) throw std::runtime_error(SystemError("cannot write", path));
}

// The rename is a change to the folder, so the folder is flushed too for it to survive a power
// loss. Failure here is ignored, as the new contents are already in place.
void SyncFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A new save of a regular file goes to a sibling file that replaces the old one only once it is
// complete, so a failed save (a full disk) leaves the previous contents in place instead of a
// truncated file. Anything else (a device, a pipe) is written in place.
void ReplaceFile(const std::filesystem::path& fileName, const std::vector<std::string>& lines) {
    std::error_code ec;
    // Resolving a link first makes the rename replace the file it points to and leaves the link
    // itself. A link that leads nowhere makes canonical throw, and the save fails.
    const std::filesystem::path target =
        std::filesystem::is_symlink(fileName, ec) ? std::filesystem::canonical(fileName) : fileName;
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode)) {
        const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) throw std::runtime_error(SystemError("cannot open", target));
        WriteAndClose(fd, FileText(lines, true), target, false);
        return;
    }
    const mode_t mode = exists ? (existing.st_mode & 07777) : 0644;
    // Staying in the same folder keeps the rename within one file system, where it swaps the file
    // in one step.
    const std::filesystem::path temporary = target.string() + ".saving";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) throw std::runtime_error(SystemError("cannot create", temporary));
    // The creation mode passes through the umask; an existing file's own mode is put back exactly.
    if (exists && ::fchmod(fd, mode) != 0) {
        // A file with narrower permissions than before is still a saved file.
    }
    try {
        // WriteAndClose has closed the descriptor even when it throws, so the handler only removes
        // the unfinished sibling.
        WriteAndClose(fd, FileText(lines, true), temporary, true);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string error = SystemError("cannot replace", target);
        ::unlink(temporary.c_str());
        throw std::runtime_error(error);
    }
    SyncFolder(target);
}

// Appending that fails part-way cuts the file back to what it held before.
void AppendToFile(const std::filesystem::path& fileName, const std::vector<std::string>& lines) {
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error(SystemError("cannot open", fileName));
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        const std::string error = SystemError("cannot inspect", fileName);
        ::close(fd);
        throw std::runtime_error(error);
    }
    const bool regular = S_ISREG(before.st_mode);
    // Only a new or empty file gets the mark; further in, it would be read back as part of a line.
    const std::string text = FileText(lines, before.st_size == 0);
    // If the file held 100 bytes and 30 of 50 new ones were written, ftruncate brings it back to
    // 100.
    if (!WriteAll(fd, text) || (regular && ::fsync(fd) != 0)) {
        const std::string error = SystemError("cannot write", fileName);
        if (regular && ::ftruncate(fd, before.st_size) != 0) {
            // The write error below is still the one to report.
        }
        ::close(fd);
        throw std::runtime_error(error);
    }
    if (::close(fd) != 0) throw std::runtime_error(SystemError("cannot write", fileName));
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // CR LF counts as one line end, a lone CR or LF as one each: "a\r\n\nb" gives "a", "" and
        // "b". A line end that closes the text starts no further line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

// The resource named `name` is the file in the resource folder whose name is `name` plus an extension
// (or no extension); when several match, the first in name order is taken.
std::filesystem::path FindResource(const std::filesystem::path& root, const std::string& name) {
    const std::filesystem::path relative(name);
    if (!engine::DataFile::StaysInside(relative))
        throw std::runtime_error("resource name " + name + " leaves the resource folder");
    const std::filesystem::path folder = (root / relative).parent_path();
    std::vector<std::filesystem::path> matches;
    std::error_code ec;
    // Only this one folder is searched. The stem is compared, so "levels" finds "levels.txt",
    // while asking for "levels.txt" does not. A folder that cannot be opened yields no entries and
    // ends in the error below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().stem() == relative.filename())
            matches.push_back(entry.path());
    if (matches.empty()) throw std::runtime_error("no text resource named " + name + " in " + root.string());
    // Folder order is unspecified; taking the smallest path makes the choice repeatable,
    // "levels.json" before "levels.txt".
    return *std::min_element(matches.begin(), matches.end());
}

bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length: C3 means 2 bytes, E2 means 3. A
        // continuation byte in this place gives 0 and the text is rejected. Only byte patterns are
        // checked, not the decoded value.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        // The length test also keeps the loop below from reading past a text that stops in
        // mid-character.
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

std::string ReadResource(const std::filesystem::path& root, const std::string& name) {
    const std::filesystem::path path = FindResource(root, name);
    std::string error;
    std::optional<std::string> bytes = FileUtils::ReadAllBytes(path, error);
    if (!bytes) throw std::runtime_error(error);
    if (!IsUtf8(*bytes)) throw std::runtime_error("resource " + path.string() + " is not UTF-8 text");
    return std::move(*bytes);
}

} // namespace

std::filesystem::path GameUtils::_resourceFolder;

void GameUtils::SetResourceFolder(std::filesystem::path folder) {
    _resourceFolder = std::move(folder);
}

bool GameUtils::SaveTextFile(const std::string& fileName, const std::vector<std::string>& lines,
                             bool append) {
    try {
        if (append) {
            AppendToFile(fileName, lines);
        } else {
            ReplaceFile(fileName, lines);
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("SaveTextFile: ") + e.what());
        return false;
    }
    engine::Log::Info("File " + fileName + " has been saved.");
    return true;
}

std::optional<std::vector<std::string>> GameUtils::LoadTextFile(const std::string& fileName,
                                                                bool fromResourcesFolder) {
    // A missing plain file gives none without an exception entry, while a missing resource throws
    // and is logged. An empty file is a success with no lines.
    if (!fromResourcesFolder && !FileUtils::FileExists(fileName)) return std::nullopt;
    try {
        std::string bytes;
        if (fromResourcesFolder) {
            bytes = ReadResource(_resourceFolder, fileName);
        } else {
            std::string error;
            std::optional<std::string> read = FileUtils::ReadAllBytes(fileName, error);
            if (!read) throw std::runtime_error(error);
            bytes = std::move(*read);
        }
        std::vector<std::string> lines = SplitLines(FileUtils::SkipByteOrderMark(bytes));
        engine::Log::Info("File " + fileName + " has been loaded.");
        return lines;
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("LoadTextFile: ") + e.what());
        return std::nullopt;
    }
}

bool GameUtils::RemoveTextFile(const std::string& fileName) {
    // False means either that there was nothing to delete or that deleting failed; only the second
    // is logged here.
    if (!FileUtils::FileExists(fileName)) return false;
    std::error_code ec;
    if (std::filesystem::remove(fileName, ec)) return true;
    engine::Log::Exception("RemoveTextFile: cannot delete " + fileName + ": " + ec.message());
    return false;
}

std::string GameUtils::platformPath() {
    std::string path = _resourceFolder.string();
    // The closing slash lets a caller append a file name directly: "/data" becomes "/data/".
    if (!path.ends_with('/')) path += "/";
    return path;
}

void GameUtils::addToMemoryStream(std::ostream& ms, std::span<const uint8_t> data) {
    // An unformatted write: the bytes go out unchanged, zero bytes included, and an empty span
    // adds nothing.
    ms.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}
