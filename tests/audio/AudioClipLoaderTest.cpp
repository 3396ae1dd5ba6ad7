/*
 * Builds sound files byte by byte and checks what engine::AudioClipLoader makes of them. The
 * helpers nest: U16 and U32 write numbers, Format and Extensible write a layout, Chunk wraps a
 * body, and Wave wraps the chunks. Keeping these steps apart lets a row break just one of them,
 * such as a size that claims more than is there. One test writes each broken file to disk and
 * compares the refusal word for word; the other decodes good bytes from memory and compares the
 * samples.
 */
#include "platform/audio/AudioClipLoader.h"

#include "support/TestApp.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

using ::testing::ElementsAreArray;

namespace {

// Low byte first, as WAV files store numbers: 0x1234 gives 34 12. Bits above the lowest 16 are
// dropped.
std::string U16(uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

std::string U32(uint32_t v) {
    return U16(v & 0xFFFF) + U16(v >> 16);
}

// `size` replaces the true length in the header, for chunks that claim more than they hold. An odd
// body gets a zero byte after it which the size does not count: "abc" is written with size 3 but
// takes 4 bytes.
std::string Chunk(const std::string& id, const std::string& body, std::optional<uint32_t> size = {}) {
    return id + U32(size.value_or(static_cast<uint32_t>(body.size()))) + body +
           (body.size() % 2 ? std::string(1, '\0') : "");
}

// A fmt chunk's body: format code, channels, rate, bits, and the frame size they make.
std::string Format(uint16_t code, int channels, uint32_t rate, int bits) {
    // Whole-number division, so a 12-bit mono layout gets a frame of 1 byte and a 4-bit one gets
    // 0. The rows using those sizes expect to be refused for their sample format, not for the
    // frame size.
    const uint32_t frame = static_cast<uint32_t>(channels * bits / 8);
    return U16(code) + U16(static_cast<uint32_t>(channels)) + U32(rate) + U32(rate * frame) + U16(frame) +
           U16(static_cast<uint32_t>(bits));
}

// The extensible form of the same layout, whose sub-format carries the code.
std::string Extensible(uint16_t code, int channels, uint32_t rate, int bits) {
    std::string body = Format(0xFFFE, channels, rate, bits);
    // The extension's 22 bytes are 2 for the valid bits, 4 for the speaker mask and 16 for the
    // sub-format, whose first two hold the code.
    body += U16(22) + U16(static_cast<uint32_t>(bits)) + U32(0);
    // The length is given because the text contains zero bytes, and the first of them would
    // otherwise end the string.
    body += U16(code) + std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    return body;
}

std::string Wave(const std::string& chunks) {
    // The RIFF size covers everything after itself, so the 4 bytes of "WAVE" count as well.
    return "RIFF" + U32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// `claimed` changes only the size in the data chunk's header; the bytes written are still those of
// `data`.
std::string Mono16(const std::string& data, std::optional<uint32_t> claimed = {}) {
    return Wave(Chunk("fmt ", Format(1, 1, 44100, 16)) + Chunk("data", data, claimed));
}

std::string Float32(float v) {
    uint32_t bits = 0;
    // Copies the bit pattern, because a cast would convert the number to an integer instead.
    std::memcpy(&bits, &v, sizeof v);
    return U32(bits);
}

std::string Float64(double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof v);
    return U32(static_cast<uint32_t>(bits)) + U32(static_cast<uint32_t>(bits >> 32));
}

// The 42 bytes of a FLAC file that is nothing but its stream header, claiming `frames` mono 16-bit
// frames at 44100 Hz.
std::string FlacHeaderOnly(uint64_t frames) {
    std::string bytes = "fLaC";
    bytes += {'\x80', '\0', '\0', '\x22'}; // the last metadata block, STREAMINFO, 34 bytes
    bytes += {'\x10', '\0', '\x10', '\0'}; // 4096 frames per block
    bytes += std::string(6, '\0');         // frame sizes unknown
    // From the top: 20 bits of sample rate, 3 of channels less one (0 for mono), 5 of bits per
    // sample less one (15 for 16), and 36 of frame count. The 2^31 frames used below fit in that
    // last field.
    const uint64_t packed = (uint64_t{44100} << 44) | (uint64_t{15} << 36) | frames;
    // FLAC stores the highest byte first, the reverse of the WAV helpers above.
    for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>((packed >> shift) & 0xFF);
    bytes += std::string(16, '\0'); // no checksum
    return bytes;
}

} // namespace

// The reasons are compared in full, so a file refused on the wrong grounds fails as well.
TEST(AudioClipLoader, AFileItCannotUseIsRefusedWithTheRealReasonBeforeAnythingIsAllocated) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::string reason;
    };
    const auto bytes = [](std::string content) {
        // The content is captured by copy, because the returned function runs long after `bytes`
        // has returned.
        return [content](const std::filesystem::path& file) {
            std::ofstream(file, std::ios::binary) << content;
        };
    };
    // With 2 bytes per frame, a claim of 0xFFFFFFFE bytes is 2147483647 frames, or 48695 whole
    // seconds at 44100 Hz. The claim of 2000 bytes is 1000 frames, short enough to pass the length
    // limit and so fail on the missing samples. In the row with the bad frame size, offset 12 of
    // the layout is where that field starts. The cut layout keeps 14 bytes: the 8 of the chunk
    // header and 6 of the 16 it promises.
    const std::vector<Case> cases = {
        {"a header claiming 2^31 frames", bytes(Mono16("", 0xFFFFFFFE)),
         "the header claims 2147483647 frames (48695 s), longer than the 300 s a clip may last"},
        {"a header whose frames are missing", bytes(Mono16("", 2000)),
         "the file ends before its first sample (its header claims 1000 frames)"},
        {"no samples at all", bytes(Mono16("")), "no samples"},
        {"a folder", [](const auto& file) { std::filesystem::create_directory(file); },
         "the file is a folder, not a regular file"},
        {"a link to an endless device",
         [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
         "the file is a device, not a regular file"},
        // Found by an outside fuzzer: a cut Ogg stream leaked inside the decoder.
        {"a cut Ogg stream", bytes(std::string("OggS\0\x02", 6) + std::string(20, '\0')),
         "it is an Ogg file (Vorbis or Opus), and only WAV sound files are read"},
        {"a FLAC header claiming 2^31 frames", bytes(FlacHeaderOnly(uint64_t{1} << 31)),
         "it is a FLAC file, and only WAV sound files are read"},
        {"MPEG audio", bytes("\xFF\xFB\x90\x44" + std::string(60, '\0')),
         "it is an MP3 file, and only WAV sound files are read"},
        {"an AIFF file", bytes("FORM" + U32(4) + "AIFF"),
         "it is an AIFF file, and only WAV sound files are read"},
        {"text", bytes("not a sound"), "it does not start as a WAV file does (RIFF, then WAVE)"},
        {"ADPCM inside a WAV",
         bytes(Wave(Chunk("fmt ", Format(0x0011, 1, 44100, 4)) + Chunk("data", "abcd"))),
         "the samples are encoded with format 0x0011, not as integer PCM or floating point (compressed WAV "
         "is not read)"},
        {"12-bit integers", bytes(Wave(Chunk("fmt ", Format(1, 1, 44100, 12)) + Chunk("data", "ab"))),
         "12-bit integer samples (integers have 8, 16, 24 or 32 bits, floating point 32 or 64)"},
        {"three channels", bytes(Wave(Chunk("fmt ", Format(1, 3, 44100, 16)) + Chunk("data", "abcdef"))),
         "unsupported layout: 3 channels at 44100 Hz"},
        {"a rate past the highest",
         bytes(Wave(Chunk("fmt ", Format(1, 1, 192000, 16)) + Chunk("data", "ab"))),
         "unsupported layout: 1 channels at 192000 Hz"},
        {"a frame size that does not fit",
         bytes(Wave(Chunk("fmt ", Format(1, 1, 44100, 16).replace(12, 2, U16(3))) + Chunk("data", "ab"))),
         "the fmt chunk gives frames of 3 bytes, not the 2 that 1 x 16-bit samples take"},
        {"samples before their layout",
         bytes(Wave(Chunk("data", "ab") + Chunk("fmt ", Format(1, 1, 44100, 16)))),
         "the data chunk comes before any fmt chunk, so its samples have no layout"},
        {"no data chunk", bytes(Wave(Chunk("fmt ", Format(1, 1, 44100, 16)))), "it has no data chunk"},
        {"a cut layout", bytes(Wave(Chunk("fmt ", Format(1, 1, 44100, 16)).substr(0, 14))),
         "the fmt chunk runs past the end of the file"},
        {"a short layout",
         bytes(Wave(Chunk("fmt ", Format(1, 1, 44100, 16).substr(0, 12)) + Chunk("data", "ab"))),
         "the fmt chunk has 12 bytes, fewer than the 16 of a sample layout"},
    };
    for (const auto& c : cases) {
        // A new folder for each row, since a row may leave a directory or a link under the same
        // name.
        TempDir dir;
        const auto file = dir.path() / "clip.wav";
        c.make(file);
        std::string error;
        EXPECT_FALSE(engine::AudioClipLoader::Decode(file, error).has_value()) << c.what;
        // Compared even when Decode wrongly succeeds, so a failure also shows what was reported.
        EXPECT_EQ(error, c.reason) << c.what;
    }
}

TEST(AudioClipLoader, EveryIntegerAndFloatingPointLayoutBecomesSixteenBitSamples) {
    struct Case {
        const char* what;
        std::string wave;
        int channels;
        std::vector<int16_t> samples;
    };
    // Mono integer samples unless told otherwise; code 3 selects floating point.
    const auto fmt = [](int bits, uint16_t code = 1, int channels = 1) {
        return Chunk("fmt ", Format(code, channels, 22050, bits));
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Unsigned 8-bit samples are centred on 128, so 0xFF becomes 127 * 256 = 32512 and 0 becomes
    // -32768. Floats scale by 32767 and round: 0.5 gives 16383.5, hence 16384, and -1.0 gives
    // -32767, not the -32768 that integers can reach. NaN becomes silence. In the cut file the
    // header claims 8 bytes but only 5 follow, so one stereo frame of 4 bytes is kept and the odd
    // byte is dropped.
    const std::vector<Case> cases = {
        {"8 bits, unsigned",
         Wave(fmt(8) + Chunk("data", std::string("\x80\xFF\x00", 3))),
         1,
         {0, 32512, -32768}},
        {"16 bits", Wave(fmt(16) + Chunk("data", U16(1) + U16(0x7FFF) + U16(0x8000))), 1, {1, 32767, -32768}},
        {"24 bits keep their top 16",
         Wave(fmt(24) + Chunk("data", std::string("\x56\x34\x12\xFF\xFF\xFF", 6))),
         1,
         {0x1234, -1}},
        {"32 bits keep their top 16",
         Wave(fmt(32) + Chunk("data", U32(0x7FFFFFFF) + U32(0x80000000))),
         1,
         {32767, -32768}},
        {"32-bit floats span the range and clip past it",
         Wave(fmt(32, 3) + Chunk("data", Float32(0.5f) + Float32(-1.0f) + Float32(2.0f) + Float32(nan))),
         1,
         {16384, -32767, 32767, 0}},
        {"64-bit floats", Wave(fmt(64, 3) + Chunk("data", Float64(0.25) + Float64(-4.0))), 1, {8192, -32767}},
        {"extensible stereo",
         Wave(Chunk("fmt ", Extensible(1, 2, 22050, 16)) + Chunk("data", U16(5) + U16(6))),
         2,
         {5, 6}},
        {"extensible floats",
         Wave(Chunk("fmt ", Extensible(3, 1, 22050, 32)) + Chunk("data", Float32(1.0f))),
         1,
         {32767}},
        {"a cut file keeps its whole frames",
         Wave(Chunk("fmt ", Format(1, 2, 22050, 16)) + "data" + U32(8) + U16(7) + U16(8) + "x"),
         2,
         {7, 8}},
        {"other chunks, padded to an even size, are passed over",
         Wave(Chunk("LIST", "abc") + fmt(16) + Chunk("fact", U32(1)) + Chunk("data", U16(9))),
         1,
         {9}},
        {"a RIFF size that is wrong", "RIFF" + U32(1) + "WAVE" + fmt(16) + Chunk("data", U16(3)), 1, {3}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto pcm = engine::AudioClipLoader::DecodeBytes(c.wave, error);
        // Stops at the first layout that is refused, because the checks below read through the
        // result.
        ASSERT_TRUE(pcm.has_value()) << c.what << ": " << error;
        // The rows all use 22050 Hz, so the rate is not a field of Case.
        EXPECT_EQ(pcm->sampleRate, 22050) << c.what;
        EXPECT_EQ(pcm->channels, c.channels) << c.what;
        EXPECT_THAT(pcm->samples, ElementsAreArray(c.samples)) << c.what;
    }
}
