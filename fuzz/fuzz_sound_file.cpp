// A sound file as the clip loader reads it: whatever its header claims, what decodes is a WAV clip of
// one or two channels within the length limit, and every other format is refused by name.
#include "platform/audio/AudioClipLoader.h"

#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto pcm = engine::AudioClipLoader::DecodeBytes(bytes, error);
    if (!pcm) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!engine::AudioClipLoader::FormatName(bytes).empty()) std::abort();
    if (pcm->channels < 1 || pcm->channels > 2 || pcm->samples.empty()) std::abort();
    if (pcm->samples.size() % static_cast<size_t>(pcm->channels) != 0) std::abort();
    if (pcm->frames() >
        static_cast<size_t>(engine::AudioClipLoader::kLongestSeconds) * static_cast<size_t>(pcm->sampleRate))
        std::abort();
    return 0;
}
