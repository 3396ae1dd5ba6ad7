#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads a whole file that came from outside the program (authored data, the player's settings, a
// script). Only a regular file is read, and only up to a size limit, so a folder, a device, a pipe or
// a link to /dev/zero in its place is refused with a reason instead of hanging or exhausting memory.
class DataFile {
public:
    enum class Failure { None, Missing, NotRegular, TooLarge, Unreadable };

    // Far above any authored file the game ships, far below what would strain memory.
    static constexpr size_t kDefaultLimit = size_t{16} << 20;

    struct Result {
        std::optional<std::string> bytes;
        Failure failure = Failure::None;
        // Why the file was not read, without the file's name: "is a folder, not a file".
        std::string reason;
    };

    static Result Read(const std::filesystem::path& file, size_t limit = kDefaultLimit);
    // Opens `file` for reading after the same checks; the descriptor, or -1 with `result` saying why.
    static int Open(const std::filesystem::path& file, size_t limit, Result& result);
    // A relative path that names something inside the folder it is taken from: not absolute, no "..".
    static bool StaysInside(const std::filesystem::path& relative);
    // Why `file` could not be opened for writing, asked after the open failed, without the file's
    // name: "is a folder", "is a pipe, not a regular file", "cannot be written (Permission denied)".
    static std::string WhyNotWritable(const std::filesystem::path& file);
    // "16 MiB", "512 KiB", "100 bytes".
    static std::string SizeText(size_t bytes);
};

} // namespace engine
