#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads the chunks of a WAV file (RIFF, little-endian) held in memory: the fmt chunk's sample layout
// and the samples of the data chunk. Integer PCM of 8, 16, 24 or 32 bits and floating point of 32 or
// 64 bits, plain or in the extensible form; every other encoding is refused with its format code.
class WaveReader {
public:
    enum class Encoding { Integer, Float };

    struct Wave {
        Encoding encoding = Encoding::Integer;
        int channels = 0;
        int sampleRate = 0;
        int bitsPerSample = 0;
        // The frames the data chunk's size announces; the file may hold fewer.
        uint64_t claimedFrames = 0;
        // The whole frames the file holds.
        std::string_view data;

        size_t bytesPerFrame() const { return static_cast<size_t>(channels) * (bitsPerSample / 8); }
        size_t frames() const { return data.size() / bytesPerFrame(); }
    };

    // Whether `bytes` begin as a WAV file does ("RIFF", a size, "WAVE").
    static bool IsWave(std::string_view bytes);
    // The layout and samples of `bytes`, or empty with `error` saying what is wrong.
    static std::optional<Wave> Read(std::string_view bytes, std::string& error);
    // The samples of `wave` as signed 16-bit values, interleaved; floating point from -1 to 1 spans
    // the whole range, and what lies past it is clipped.
    static std::vector<int16_t> Samples(const Wave& wave);
};

} // namespace engine
