#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Tessel::Build {

class FileUtils {
public:
    // The whole file as text, byte-order mark skipped; with `removeNewLines` every tab, line feed and
    // carriage return is deleted. None, with a warning, when there is no file; none, with the
    // failure logged, when it cannot be read.
    static std::optional<std::string> ReadAllTextFile(const std::string& filePath, bool removeNewLines);

    // Shared with the other text-file helpers.
    static bool FileExists(const std::filesystem::path& path);
    // Every byte of the file, or none with `error` saying why.
    static std::optional<std::string> ReadAllBytes(const std::filesystem::path& path, std::string& error);
    static std::string_view SkipByteOrderMark(std::string_view text);
};

} // namespace Tessel::Build
