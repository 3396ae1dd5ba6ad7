#include "platform/audio/AudioClipLoader.h"

#include "platform/DataFile.h"

#include <memory>
#include <mutex>
#include <sndfile.h>
#include <unistd.h>

namespace engine {
namespace {

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

std::string Seconds(sf_count_t seconds) {
    return std::to_string(seconds) + " s";
}

} // namespace

std::optional<PcmData> AudioClipLoader::Decode(const std::filesystem::path& file, std::string& error) {
    DataFile::Result opened;
    const int fd = DataFile::Open(file, kLargestFile, opened);
    if (fd < 0) {
        error = "the file " + opened.reason;
        return std::nullopt;
    }
    const Descriptor descriptor{fd};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> handle;
    {
        // The decoder keeps why an open failed in one place for the whole process, so files decoded
        // side by side take turns to open until the reason is read.
        static std::mutex opening;
        const std::lock_guard lock(opening);
        handle.reset(sf_open_fd(descriptor.fd, SFM_READ, &info, SF_FALSE));
        if (!handle) {
            error = sf_strerror(nullptr);
            return std::nullopt;
        }
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.samplerate > kHighestRate) {
        error = "unsupported layout: " + std::to_string(info.channels) + " channels at " +
                std::to_string(info.samplerate) + " Hz";
        return std::nullopt;
    }
    if (info.frames <= 0) {
        error = "no samples";
        return std::nullopt;
    }
    // The header alone decides the length; it is checked before anything is allocated for it.
    const sf_count_t longest = static_cast<sf_count_t>(kLongestSeconds) * info.samplerate;
    if (info.frames > longest) {
        error = "the header claims " + std::to_string(info.frames) + " frames (" +
                Seconds(info.frames / info.samplerate) + "), longer than the " + Seconds(kLongestSeconds) +
                " a clip may last";
        return std::nullopt;
    }
    // Floating-point files hold samples in -1..1; without scaling they would read as silence.
    sf_command(handle.get(), SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    PcmData pcm;
    pcm.sampleRate = info.samplerate;
    pcm.channels = info.channels;
    pcm.samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_short(handle.get(), pcm.samples.data(), info.frames);
    if (read <= 0) {
        // A header that promises samples the file does not hold is no error to the decoder.
        error = sf_error(handle.get()) != SF_ERR_NO_ERROR
                    ? std::string(sf_strerror(handle.get()))
                    : "the file ends before its first sample (its header claims " +
                          std::to_string(info.frames) + " frames)";
        return std::nullopt;
    }
    pcm.samples.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
    return pcm;
}

} // namespace engine
