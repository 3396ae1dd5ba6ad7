#include "platform/audio/AudioClipLoader.h"

#include <limits>
#include <memory>
#include <sndfile.h>

namespace engine {
namespace {

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

} // namespace

std::optional<PcmData> AudioClipLoader::Decode(const std::filesystem::path& file, std::string& error) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> handle(sf_open(file.c_str(), SFM_READ, &info));
    if (!handle) {
        error = sf_strerror(nullptr);
        return std::nullopt;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        error = "unsupported layout: " + std::to_string(info.channels) + " channels at " +
                std::to_string(info.samplerate) + " Hz";
        return std::nullopt;
    }
    if (info.frames <= 0 || info.frames > std::numeric_limits<int32_t>::max()) {
        error = "no samples";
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
        error = sf_strerror(handle.get());
        return std::nullopt;
    }
    pcm.samples.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
    return pcm;
}

} // namespace engine
