/*
 * Turns sound files into clips that the device owns and remembers by file, so a repeated request
 * gets the same pointer. Decoding is kept apart from clip creation: LoadClips decodes on the
 * worker pool, while Keep and CreateClip, which change the shared containers and call the device,
 * run on the calling thread. Clips live until ReleaseClips, which has to run from a derived
 * destructor because it calls the derived ReleaseClip.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/Log.h"
#include "platform/WorkerPool.h"
#include "platform/audio/AudioClipLoader.h"

#include <future>

namespace engine {

AudioDevice::~AudioDevice() = default;

AudioClip* AudioDevice::LoadClip(const std::filesystem::path& file) {
    // The key is normalised by its text alone, so "a/./b.wav" and "a/b.wav" share one clip. A file
    // that failed is not entered, so asking for it again decodes and logs again.
    if (const auto it = _clipsByFile.find(file.lexically_normal()); it != _clipsByFile.end())
        return it->second;
    std::string error;
    const auto pcm = AudioClipLoader::Decode(file, error);
    return Keep(file, pcm, error);
}

std::vector<AudioClip*> AudioDevice::LoadClips(const std::vector<std::filesystem::path>& files) {
    struct Decoded {
        std::optional<PcmData> pcm;
        std::string error;
    };
    std::map<std::filesystem::path, std::future<Decoded>> decoding;
    for (const auto& file : files) {
        const auto key = file.lexically_normal();
        if (_clipsByFile.contains(key) || decoding.contains(key)) continue;
        // Each task holds its own copy of the path and returns its error text, so it shares no
        // state with the device.
        decoding[key] = WorkerPool::Shared().Submit([file] {
            Decoded decoded;
            decoded.pcm = AudioClipLoader::Decode(file, decoded.error);
            return decoded;
        });
    }
    // Clips are made, and failures told, in the files' order, as one LoadClip after another would.
    std::vector<AudioClip*> clips;
    for (const auto& file : files) {
        const auto key = file.lexically_normal();
        if (const auto it = _clipsByFile.find(key); it != _clipsByFile.end()) {
            clips.push_back(it->second);
            continue;
        }
        auto& pending = decoding[key];
        if (!pending.valid()) {
            // Named twice and failed the first time: told once.
            clips.push_back(nullptr);
            continue;
        }
        const Decoded decoded = WorkerPool::Shared().Await(pending);
        clips.push_back(Keep(file, decoded.pcm, decoded.error));
    }
    return clips;
}

AudioClip* AudioDevice::Keep(const std::filesystem::path& file, const std::optional<PcmData>& pcm,
                             const std::string& error) {
    if (!pcm) {
        Log::Error("Could not load the sound " + file.string() + ": " + error);
        return nullptr;
    }
    AudioClip& clip = CreateClip(file.stem().string(), *pcm);
    _clipsByFile.emplace(file.lexically_normal(), &clip);
    return &clip;
}

AudioClip& AudioDevice::CreateClip(std::string name, const PcmData& pcm) {
    const uint32_t handle = UploadClip(pcm);
    // Held through unique_ptr so that pointers already handed out stay good when the vector grows.
    _clips.push_back(std::make_unique<AudioClip>(std::move(name), pcm.seconds(), pcm.sampleRate, pcm.channels,
                                                 pcm.frames(), handle));
    return *_clips.back();
}

void AudioDevice::ReleaseClips() {
    _clipsByFile.clear();
    for (auto& clip : _clips) {
        clip->MarkDestroyed();
        // Handle 0 means that no device buffer stands behind the clip, so there is nothing to
        // free.
        if (clip->handle() != 0) ReleaseClip(clip->handle());
    }
    _clips.clear();
}

} // namespace engine
