#pragma once

#include "platform/audio/PcmData.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Decodes sound files (WAV, OGG, FLAC and whatever else libsndfile reads) into 16-bit samples.
class AudioClipLoader {
public:
    // A music loop of a few minutes fits with room to spare; a header claiming more is refused
    // before its samples are allocated.
    static constexpr int kLongestSeconds = 300;
    static constexpr int kHighestRate = 96000;
    static constexpr size_t kLargestFile = size_t{128} << 20;

    // Empty when the file cannot be decoded; `error` then says why.
    static std::optional<PcmData> Decode(const std::filesystem::path& file, std::string& error);
};

} // namespace engine
