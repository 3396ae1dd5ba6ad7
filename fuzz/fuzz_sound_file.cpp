// A sound file as the clip loader decodes it: whatever its header claims, what decodes is a clip of
// one or two channels within the length limit.
#include "FuzzText.h"
#include "platform/audio/AudioClipLoader.h"

#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int fd = ::memfd_create("chainpop-fuzz-sound", 0);
    if (fd < 0 || ::ftruncate(fd, 0) != 0) return 0;
    if (::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    std::string error;
    const auto pcm = engine::AudioClipLoader::Decode("/proc/self/fd/" + std::to_string(fd), error);
    if (!pcm) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (pcm->channels < 1 || pcm->channels > 2 || pcm->samples.empty()) std::abort();
    if (pcm->frames() >
        static_cast<size_t>(engine::AudioClipLoader::kLongestSeconds) * static_cast<size_t>(pcm->sampleRate))
        std::abort();
    return 0;
}
