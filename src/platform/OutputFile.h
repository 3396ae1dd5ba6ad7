#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A file the game keeps writing to (the log, the analytics). It is opened without blocking and kept
// only when it is a regular file, so a pipe or a device in its place cannot hold the game at the open;
// the first write that fails (a full disk, a file-size limit) ends the writing, and the file's problem
// says why.
class OutputFile {
public:
    enum class Mode { Truncate, Append };

    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False, with the problem set, when `file` cannot be opened or is not a regular file.
    bool Open(const std::filesystem::path& file, Mode mode);
    // Writes the whole text; false once writing has failed (nothing more is written then).
    bool Write(std::string_view text);
    bool open() const { return _fd >= 0; }
    // Why the file did not open or stopped being written, without its name: "is a pipe, not a regular
    // file", "could not be written (File too large)"; empty while all is well.
    const std::string& problem() const { return _problem; }

    // Why an existing `file` could not be written to, found without creating, truncating or blocking on
    // it; empty when it is missing or a regular file that opens for writing.
    static std::string Check(const std::filesystem::path& file);

private:
    void Close();

    int _fd = -1;
    std::string _problem;
};

} // namespace engine
