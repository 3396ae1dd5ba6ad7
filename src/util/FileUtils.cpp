/*
 * Reads a text file in steps: existence check, raw bytes, byte-order mark removed, optional
 * stripping; a failure is logged and ends in none.
 */
#include "util/FileUtils.h"

#include "platform/DataFile.h"
#include "platform/Log.h"

namespace Tessel::Build {

std::optional<std::string> FileUtils::ReadAllTextFile(const std::string& filePath, bool removeNewLines) {
    if (!FileExists(filePath)) {
        engine::Log::Warning("File: " + filePath + " does not exist");
        return std::nullopt;
    }
    std::string error;
    const std::optional<std::string> bytes = ReadAllBytes(filePath, error);
    if (!bytes) {
        engine::Log::Exception("ReadAllTextFile: " + error);
        return std::nullopt;
    }
    std::string text(SkipByteOrderMark(*bytes));
    // Spaces stay: "a b\r\n\tc" becomes "a bc".
    if (removeNewLines) std::erase_if(text, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
    return text;
}

bool FileUtils::FileExists(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overloads keep a file-system failure from throwing; a failed existence query
    // counts as no file.
    return std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec);
}

std::optional<std::string> FileUtils::ReadAllBytes(const std::filesystem::path& path, std::string& error) {
    auto read = engine::DataFile::Read(path);
    if (!read.bytes) error = path.string() + " " + read.reason;
    // Without the move the bytes would be copied, as a member of a local is not moved implicitly
    // on return.
    return std::move(read.bytes);
}

std::string_view FileUtils::SkipByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    // The result views the caller's storage, which must outlive it.
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

} // namespace Tessel::Build
