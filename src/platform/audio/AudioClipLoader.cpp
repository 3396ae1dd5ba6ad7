/*
 * Turns the bytes of a WAV file into PCM samples, or returns nothing and leaves the reason in
 * `error`. Decode reads the file up to a size limit and hands its bytes to DecodeBytes. That rules
 * out other known formats, has WaveReader parse the header, checks layout and length, and extracts
 * the samples last.
 */
#include "platform/audio/AudioClipLoader.h"

#include "platform/DataFile.h"
#include "platform/audio/WaveReader.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

std::string Seconds(uint64_t seconds) {
    return std::to_string(seconds) + " s";
}

// A file matches when `start` is found `at` bytes in; "ftyp" at 4 therefore needs at least 8
// bytes.
struct Signature {
    std::string_view start;
    size_t at;
    const char* name;
};

// How the files of other formats begin.
constexpr std::array kSignatures{
    Signature{"OggS", 0, "an Ogg file (Vorbis or Opus)"},
    Signature{"fLaC", 0, "a FLAC file"},
    Signature{"ID3", 0, "an MP3 file"},
    Signature{"FORM", 0, "an AIFF file"},
    Signature{".snd", 0, "an AU file"},
    Signature{"caff", 0, "a CAF file"},
    Signature{"RF64", 0, "an RF64 file"},
    Signature{"RIFX", 0, "a big-endian WAV (RIFX) file"},
    Signature{"riff", 0, "a Wave64 file"},
    Signature{"wvpk", 0, "a WavPack file"},
    Signature{"MThd", 0, "a MIDI file"},
    Signature{"ftyp", 4, "an MP4 or M4A file"},
};

} // namespace

std::optional<PcmData> AudioClipLoader::Decode(const std::filesystem::path& file, std::string& error) {
    const DataFile::Result read = DataFile::Read(file, kLargestFile);
    if (!read.bytes) {
        error = "the file " + read.reason;
        return std::nullopt;
    }
    return DecodeBytes(*read.bytes, error);
}

std::optional<PcmData> AudioClipLoader::DecodeBytes(std::string_view bytes, std::string& error) {
    // Comes before the WAV parsing so that the error can name the format.
    if (const std::string format = FormatName(bytes); !format.empty()) {
        error = "it is " + format + ", and only WAV sound files are read";
        return std::nullopt;
    }
    const auto wave = WaveReader::Read(bytes, error);
    if (!wave) return std::nullopt;
    // The rate must be above zero, because the length check below divides by it.
    if (wave->channels > 2 || wave->sampleRate <= 0 || wave->sampleRate > kHighestRate) {
        error = "unsupported layout: " + std::to_string(wave->channels) + " channels at " +
                std::to_string(wave->sampleRate) + " Hz";
        return std::nullopt;
    }
    // The header alone decides the length; it is checked before anything is allocated for it.
    const auto rate = static_cast<uint64_t>(wave->sampleRate);
    // Compared in frames, so a clip one frame over the limit is refused even though the message,
    // in whole seconds, then shows the limit itself.
    if (wave->claimedFrames > kLongestSeconds * rate) {
        error = "the header claims " + std::to_string(wave->claimedFrames) + " frames (" +
                Seconds(wave->claimedFrames / rate) + "), longer than the " + Seconds(kLongestSeconds) +
                " a clip may last";
        return std::nullopt;
    }
    // The header's claim tells an empty sound from a file cut off before its samples.
    if (wave->frames() == 0) {
        error = wave->claimedFrames == 0 ? "no samples"
                                         : "the file ends before its first sample (its header claims " +
                                               std::to_string(wave->claimedFrames) + " frames)";
        return std::nullopt;
    }
    PcmData pcm;
    pcm.sampleRate = wave->sampleRate;
    pcm.channels = wave->channels;
    pcm.samples = WaveReader::Samples(*wave);
    return pcm;
}

// The table is tried first, then the sync bits: 0xFF 0xFB matches, since 0xFB & 0xE0 is 0xE0.
std::string AudioClipLoader::FormatName(std::string_view bytes) {
    for (const Signature& s : kSignatures)
        if (bytes.size() >= s.at + s.start.size() && bytes.substr(s.at, s.start.size()) == s.start)
            return s.name;
    // MPEG audio without a tag starts with a frame sync: eleven bits set.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0)
        return "an MP3 file";
    // Empty means only that no known mark matched; whether the bytes are a WAV file is left to
    // WaveReader.
    return {};
}

} // namespace engine
