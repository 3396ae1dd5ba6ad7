#pragma once

#include "platform/audio/PcmData.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Decodes the game's sound files into 16-bit samples. The game ships WAV only, so WAV alone is read:
// a file in another format is refused by the format's name rather than handed to a decoder that
// nothing the game ships needs.
class AudioClipLoader {
public:
    // A music loop of a few minutes fits with room to spare; a header claiming more is refused
    // before its samples are allocated.
    static constexpr int kLongestSeconds = 300;
    static constexpr int kHighestRate = 96000;
    static constexpr size_t kLargestFile = size_t{128} << 20;

    // Empty when the file cannot be decoded; `error` then says why.
    static std::optional<PcmData> Decode(const std::filesystem::path& file, std::string& error);
    // The same for a file's bytes.
    static std::optional<PcmData> DecodeBytes(std::string_view bytes, std::string& error);
    // "an Ogg file", "a FLAC file", ... for the formats a sound file is commonly in; empty for WAV and
    // for bytes of no format it knows.
    static std::string FormatName(std::string_view bytes);
};

} // namespace engine
