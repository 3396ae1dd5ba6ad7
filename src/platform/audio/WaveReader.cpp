#include "platform/audio/WaveReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr size_t kHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
// The plain fmt chunk; the extensible one adds a size, the valid bits, a channel mask and a 16-byte
// sub-format whose first two bytes are the encoding's format code.
constexpr size_t kPlainFormatSize = 16;
constexpr size_t kExtensibleFormatSize = 40;
constexpr size_t kSubFormatAt = 24;

constexpr uint16_t kPcm = 0x0001;
constexpr uint16_t kIeeeFloat = 0x0003;
constexpr uint16_t kExtensible = 0xFFFE;

uint16_t U16(std::string_view bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
}

uint32_t U32(std::string_view bytes, size_t at) {
    return static_cast<uint32_t>(U16(bytes, at)) | static_cast<uint32_t>(U16(bytes, at + 2)) << 16;
}

std::string Hex(uint16_t code) {
    const char* digits = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 12; shift >= 0; shift -= 4) text += digits[(code >> shift) & 0xF];
    return text;
}

// Reads the fmt chunk's layout into `wave`; empty when it is fine, else what is wrong.
std::string ReadFormat(std::string_view chunk, WaveReader::Wave& wave) {
    if (chunk.size() < kPlainFormatSize)
        return "the fmt chunk has " + std::to_string(chunk.size()) + " bytes, fewer than the " +
               std::to_string(kPlainFormatSize) + " of a sample layout";
    uint16_t code = U16(chunk, 0);
    if (code == kExtensible) {
        if (chunk.size() < kExtensibleFormatSize)
            return "the extensible fmt chunk has " + std::to_string(chunk.size()) + " bytes, fewer than " +
                   std::to_string(kExtensibleFormatSize);
        code = U16(chunk, kSubFormatAt);
    }
    wave.channels = U16(chunk, 2);
    wave.sampleRate = static_cast<int>(std::min<uint32_t>(U32(chunk, 4), 0x7FFFFFFF));
    wave.bitsPerSample = U16(chunk, 14);
    const int bits = wave.bitsPerSample;
    if (code == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) {
        wave.encoding = WaveReader::Encoding::Integer;
    } else if (code == kIeeeFloat && (bits == 32 || bits == 64)) {
        wave.encoding = WaveReader::Encoding::Float;
    } else if (code == kPcm || code == kIeeeFloat) {
        return std::to_string(bits) + "-bit " + (code == kPcm ? "integer" : "floating-point") +
               " samples (integers have 8, 16, 24 or 32 bits, floating point 32 or 64)";
    } else {
        return "the samples are encoded with format " + Hex(code) +
               ", not as integer PCM or floating point (compressed WAV is not read)";
    }
    if (wave.channels < 1) return "the sample layout has no channels";
    if (U16(chunk, 12) != wave.bytesPerFrame())
        return "the fmt chunk gives frames of " + std::to_string(U16(chunk, 12)) + " bytes, not the " +
               std::to_string(wave.bytesPerFrame()) + " that " + std::to_string(wave.channels) + " x " +
               std::to_string(bits) + "-bit samples take";
    return {};
}

int16_t FromInteger(std::string_view sample) {
    switch (sample.size()) {
    // 8-bit samples are unsigned, with silence at 128.
    case 1:
        return static_cast<int16_t>((static_cast<unsigned char>(sample[0]) - 128) * 256);
    case 2:
        return static_cast<int16_t>(U16(sample, 0));
    // The wider ones keep their top 16 bits.
    case 3:
        return static_cast<int16_t>(U16(sample, 1));
    default:
        return static_cast<int16_t>(U16(sample, 2));
    }
}

int16_t FromFloat(std::string_view sample) {
    double value = 0;
    if (sample.size() == 4) {
        const uint32_t bits = U32(sample, 0);
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        value = f;
    } else {
        const uint64_t bits = U32(sample, 0) | static_cast<uint64_t>(U32(sample, 4)) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    if (std::isnan(value)) return 0;
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
}

} // namespace

bool WaveReader::IsWave(std::string_view bytes) {
    return bytes.size() >= kHeaderSize && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
}

std::optional<WaveReader::Wave> WaveReader::Read(std::string_view bytes, std::string& error) {
    if (!IsWave(bytes)) {
        error = "it does not start as a WAV file does (RIFF, then WAVE)";
        return std::nullopt;
    }
    Wave wave;
    bool haveFormat = false;
    // The RIFF size is often wrong in files that were cut or streamed; the chunks themselves tell.
    for (size_t at = kHeaderSize; at + kChunkHeaderSize <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const uint32_t size = U32(bytes, at + 4);
        const size_t start = at + kChunkHeaderSize;
        const std::string_view body = bytes.substr(start, size);
        if (id == "fmt ") {
            if (body.size() < size) {
                error = "the fmt chunk runs past the end of the file";
                return std::nullopt;
            }
            if (error = ReadFormat(body, wave); !error.empty()) return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "the data chunk comes before any fmt chunk, so its samples have no layout";
                return std::nullopt;
            }
            // A cut file keeps the frames it still holds.
            wave.claimedFrames = size / wave.bytesPerFrame();
            wave.data = body.substr(0, body.size() / wave.bytesPerFrame() * wave.bytesPerFrame());
            return wave;
        }
        // Chunks are padded to an even size.
        at = start + size + (size & 1u);
    }
    error = haveFormat ? "it has no data chunk" : "it has no fmt chunk";
    return std::nullopt;
}

std::vector<int16_t> WaveReader::Samples(const Wave& wave) {
    const size_t width = static_cast<size_t>(wave.bitsPerSample / 8);
    std::vector<int16_t> samples;
    // 16-bit integers are the samples as they are: read in one tight loop (the music alone holds over
    // a million), not one sample at a time through the general conversion.
    if (wave.encoding == Encoding::Integer && width == 2) {
        samples.resize(wave.data.size() / 2);
        const auto* bytes = reinterpret_cast<const unsigned char*>(wave.data.data());
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8));
        return samples;
    }
    samples.reserve(wave.data.size() / width);
    for (size_t at = 0; at + width <= wave.data.size(); at += width) {
        const std::string_view sample = wave.data.substr(at, width);
        samples.push_back(wave.encoding == Encoding::Float ? FromFloat(sample) : FromInteger(sample));
    }
    return samples;
}

} // namespace engine
