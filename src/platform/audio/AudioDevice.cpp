#include "platform/audio/AudioDevice.h"

#include "platform/Log.h"
#include "platform/audio/AudioClipLoader.h"

namespace engine {

AudioDevice::~AudioDevice() = default;

AudioClip* AudioDevice::LoadClip(const std::filesystem::path& file) {
    const auto key = file.lexically_normal();
    if (const auto it = _clipsByFile.find(key); it != _clipsByFile.end()) return it->second;
    std::string error;
    const auto pcm = AudioClipLoader::Decode(file, error);
    if (!pcm) {
        Log::Error("Could not load the sound " + file.string() + ": " + error);
        return nullptr;
    }
    AudioClip& clip = CreateClip(file.stem().string(), *pcm);
    _clipsByFile.emplace(key, &clip);
    return &clip;
}

AudioClip& AudioDevice::CreateClip(std::string name, const PcmData& pcm) {
    const uint32_t handle = UploadClip(pcm);
    _clips.push_back(std::make_unique<AudioClip>(std::move(name), pcm.seconds(), pcm.sampleRate, pcm.channels,
                                                 pcm.frames(), handle));
    return *_clips.back();
}

void AudioDevice::ReleaseClips() {
    _clipsByFile.clear();
    for (auto& clip : _clips) {
        clip->MarkDestroyed();
        if (clip->handle() != 0) ReleaseClip(clip->handle());
    }
    _clips.clear();
}

} // namespace engine
