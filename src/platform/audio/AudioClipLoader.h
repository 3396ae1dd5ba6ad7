#pragma once

#include "platform/audio/PcmData.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Decodes sound files (WAV, OGG, FLAC and whatever else libsndfile reads) into 16-bit samples.
class AudioClipLoader {
public:
    // Empty when the file cannot be decoded; `error` then says why.
    static std::optional<PcmData> Decode(const std::filesystem::path& file, std::string& error);
};

} // namespace engine
