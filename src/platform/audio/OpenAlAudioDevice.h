#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MixOutput.h"

#include <AL/alc.h>
#include <memory>
#include <string>

namespace engine {

class Clock;

// The system's sound output through OpenAL Soft. Sources stand on a circle in front of the listener, so
// mono clips pan between the speakers at an even loudness. The mix goes through a limiter on its way out
// when the build has one and the library can hand it over (Host::OpenMixOutput); otherwise it plays straight,
// unlimited.
class OpenAlAudioDevice : public AudioDevice {
public:
    // None, with one warning line saying why, when no output device opens.
    static std::unique_ptr<OpenAlAudioDevice> Open(const Clock& clock);
    ~OpenAlAudioDevice() override;

    const char* name() const override { return "OpenAL Soft"; }
    std::unique_ptr<AudioVoice> CreateVoice() override;
    void SetListenerVolume(float volume) override;
    void SetPaused(bool paused) override;

protected:
    uint32_t UploadClip(const PcmData& pcm) override;
    void ReleaseClip(uint32_t handle) override;

private:
    OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, std::unique_ptr<MixOutput> mix,
                      const Clock& clock);
    // The first failure is logged; later ones would only repeat it every frame.
    void ReportFailure(const std::string& what, int error);

    ALCdevice* _device;
    ALCcontext* _context;
    // None when the mix plays straight on `_device`; else it owns the output and `_device` is its mix device.
    std::unique_ptr<MixOutput> _mix;
    const Clock& _clock;
    bool _failureReported = false;
};

} // namespace engine
