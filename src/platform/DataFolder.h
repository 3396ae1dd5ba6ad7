#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The folder the player's data lives in, held for the run. It is made (with every missing folder above
// it) for the player alone, as the XDG base directory rules ask, and locked, so a second run on the
// same folder finds it taken instead of writing over the first one's progress. The lock is on the
// folder itself: no lock file is left behind, a read-only folder is guarded too, and the lock dies
// with the process, however it ends.
class DataFolder {
public:
    enum class State {
        // No folder was asked for: nothing is kept.
        None,
        // This run holds the folder (or it could not be locked where locks are not supported).
        Ours,
        // Another run holds it.
        Taken,
        // It is not a folder the game can write in; `problem` says why.
        Unusable,
    };

    DataFolder() = default;
    // Without `lock`, the folder is made but not locked.
    DataFolder(const std::filesystem::path& folder, bool lock);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    State state() const { return _state; }
    // Why the folder is unusable, without its name: "it is not a folder".
    const std::string& problem() const { return _problem; }
    // The file by that name in the folder; empty when there is no folder.
    std::filesystem::path operator/(const std::string& file) const;

private:
    void Lock();

    std::filesystem::path _folder;
    State _state = State::None;
    std::string _problem;
    int _lock = -1;
};

} // namespace engine
