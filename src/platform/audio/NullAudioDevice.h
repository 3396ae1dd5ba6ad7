#pragma once

#include "platform/audio/AudioDevice.h"

namespace engine {

class Clock;

// The device of headless runs and of machines where no sound output opens: silent voices that
// keep the timing of real ones, so the game behaves the same.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(const Clock& clock) : _clock(clock) {}
    ~NullAudioDevice() override { ReleaseClips(); }

    const char* name() const override { return "null"; }
    std::unique_ptr<AudioVoice> CreateVoice() override;
    void SetListenerVolume(float volume) override { _listenerVolume = volume; }
    float listenerVolume() const { return _listenerVolume; }
    // The silent voices keep game time, which stands still while the game is paused.
    void SetPaused(bool paused) override { _paused = paused; }
    bool paused() const { return _paused; }

protected:
    uint32_t UploadClip(const PcmData&) override { return 0; }
    void ReleaseClip(uint32_t) override {}

private:
    const Clock& _clock;
    float _listenerVolume = 1;
    bool _paused = false;
};

} // namespace engine
