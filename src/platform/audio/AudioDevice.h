#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/PcmData.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The sound output: makes clips and the voices that play them. The device owns its clips, so it
// must outlive every AudioSource (the application destroys the scene before the device).
class AudioDevice {
public:
    AudioDevice() = default;
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    virtual const char* name() const = 0;
    virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
    // Overall gain in 0..1 applied after every voice's own volume.
    virtual void SetListenerVolume(float volume) = 0;
    // Holds every voice where it is, still counted as playing, until resumed.
    virtual void SetPaused(bool paused) = 0;

    // Decodes the file on first use; later calls with the same file return the same clip. None, and
    // an error line naming the file, when it cannot be decoded. The clip is named after the file stem.
    AudioClip* LoadClip(const std::filesystem::path& file);
    // As LoadClip for each file, in order, with the files decoded side by side.
    std::vector<AudioClip*> LoadClips(const std::vector<std::filesystem::path>& files);
    AudioClip& CreateClip(std::string name, const PcmData& pcm);

protected:
    // Device buffers behind clips.
    virtual uint32_t UploadClip(const PcmData& pcm) = 0;
    virtual void ReleaseClip(uint32_t handle) = 0;
    // Derived destructors call this while their buffers can still be freed.
    void ReleaseClips();

private:
    // The clip made from a decoded file (or the error line when it was not decoded), remembered by file.
    AudioClip* Keep(const std::filesystem::path& file, const std::optional<PcmData>& pcm,
                    const std::string& error);

    std::vector<std::unique_ptr<AudioClip>> _clips;
    std::map<std::filesystem::path, AudioClip*> _clipsByFile;
};

} // namespace engine
