/*
 * Feeds the clip decoder files it must refuse and compares the exact reason it gives. A helper
 * builds a FLAC stream header with any claimed length, so a huge clip can be announced by 42
 * bytes. The other cases are a folder and a link to a device, where opening or reading would go
 * wrong in its own way.
 */
#include "platform/audio/AudioClipLoader.h"

#include "support/TestApp.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

// The 42 bytes of a FLAC file that is nothing but its stream header, claiming `frames` mono 16-bit
// frames at 44100 Hz.
std::string FlacHeaderOnly(uint64_t frames) {
    std::string bytes = "fLaC";
    // Lists of characters are used because a string literal appended as text would stop at its
    // first zero byte.
    bytes += {'\x80', '\0', '\0', '\x22'}; // the last metadata block, STREAMINFO, 34 bytes
    bytes += {'\x10', '\0', '\x10', '\0'}; // 4096 frames per block
    bytes += std::string(6, '\0');         // frame sizes unknown
    // From the top: 20 bits of sample rate, 3 bits of channels less one (0 for mono), 5 bits of
    // sample size less one (15 for 16 bits) and 36 bits of length. A length of 2^36 or more would
    // spill into the sample size.
    const uint64_t packed = (uint64_t{44100} << 44) | (uint64_t{15} << 36) | frames;
    // Writes the highest byte first, the byte order of the format.
    for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>((packed >> shift) & 0xFF);
    bytes += std::string(16, '\0'); // no checksum
    return bytes;
}

} // namespace

TEST(AudioClipLoader, AFileItCannotUseIsRefusedWithTheRealReasonBeforeAnythingIsAllocated) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::string reason;
    };
    // Seconds are cut, not rounded: 2147483648 / 44100 is about 48695.8 and appears as 48695.
    const std::vector<Case> cases = {
        {"a header claiming 2^31 frames",
         [](const auto& file) { std::ofstream(file, std::ios::binary) << FlacHeaderOnly(uint64_t{1} << 31); },
         "the header claims 2147483648 frames (48695 s), longer than the 300 s a clip may last"},
        // Found by fuzzing: a length this large overflowed on its way into the message.
        {"a header claiming a length past any clock",
         [](const auto& file) {
             std::ofstream(file, std::ios::binary) << std::string(
                 "fLaC\x80\0\0\x22\x10\0\x10\x32\0\0fLaC\0\0\x12\xf0\0\0\0\0\x7d\x40\0\xc4\x80\0\0"
                 "\x08\x08\0\0\0\0\0\0\x08",
                 42);
         },
         "the header claims 9223372036854775807 frames (9223372036854775807 s), longer than the 300 s a clip "
         "may last"},
        {"a header whose frames are missing",
         [](const auto& file) { std::ofstream(file, std::ios::binary) << FlacHeaderOnly(1000); },
         "the file ends before its first sample (its header claims 1000 frames)"},
        {"a folder", [](const auto& file) { std::filesystem::create_directory(file); },
         "the file is a folder, not a regular file"},
        {"a link to an endless device",
         [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
         "the file is a device, not a regular file"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, because all of them create the same file name and some make
        // a folder or a link of it.
        TempDir dir;
        const auto file = dir.path() / "clip.flac";
        c.make(file);
        std::string error;
        EXPECT_FALSE(engine::AudioClipLoader::Decode(file, error).has_value()) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
    }
}
