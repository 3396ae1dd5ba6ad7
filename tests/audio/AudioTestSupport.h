#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/PcmData.h"

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::filesystem::path AssetsDir() {
    if (const char* assets = std::getenv("CHAINPOP_ASSETS")) return assets;
    return CHAINPOP_SOURCE_ASSETS;
}

// A clip of silence of the given length; the null device only needs its length.
inline engine::AudioClip& SilentClip(engine::AudioDevice& device, const std::string& name, float seconds) {
    engine::PcmData pcm;
    pcm.samples.resize(static_cast<size_t>(seconds * static_cast<float>(pcm.sampleRate)));
    return device.CreateClip(name, pcm);
}
