#pragma once

#include "audio/SoundClipEntry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioDevice;
}

namespace tessel {

// The authored clip table of SoundManager: assets/sounds.json, {"clips": [{"id": ..., "file": ...}]},
// each file relative to assets/sounds/.
class SoundClipTable {
public:
    struct Row {
        SoundClipId id;
        // Relative to assets/sounds/, and never outside it.
        std::filesystem::path file;
    };

    // One row per sound clip id is all the game plays (a later row for an id replaces an earlier one);
    // a table of thousands would only decode clips for nothing.
    static constexpr size_t kMostRows = 64;

    // The rows of the table's text, or empty with an error line naming `file`, the row and the field.
    static std::optional<std::vector<Row>> Parse(const std::string& text, const std::string& file);
    // Rows in file order, clips decoded through `device` (once per file and device). Empty, with an
    // error line naming the file, the row and the field, when the table itself is malformed. A sound
    // file that does not decode is logged and its row kept with an empty clip, which plays silence.
    static std::optional<std::vector<SoundClipEntry>> Load(engine::AudioDevice& device,
                                                           const std::filesystem::path& assetsDir);
};

} // namespace tessel
