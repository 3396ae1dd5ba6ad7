#ifndef __EMSCRIPTEN__

#include "platform/Host.h"

#include "platform/audio/OpenAlMixOutput.h"

namespace engine {

void Host::RunFrames(const std::function<bool()>& frame) {
    while (frame()) {
    }
}

// A desktop file is lasting once it is written and synced.
void Host::Persist() {}

void Host::ShareState(std::function<std::string()>) {}

// Through the limiter, where OpenAL Soft can hand the mix over.
std::unique_ptr<MixOutput> Host::OpenMixOutput(ALCdevice* output) {
    return OpenAlMixOutput::Open(output);
}

} // namespace engine

#endif
