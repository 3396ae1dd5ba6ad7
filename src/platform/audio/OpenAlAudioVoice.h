/*
 * Wraps one OpenAL source name as a voice and keeps no other state: settings and play state live
 * in the source itself.
 */
#pragma once

#include "platform/audio/AudioVoice.h"

#include <cstdint>

namespace engine {

// An OpenAL source. Made by OpenAlAudioDevice, which must outlive it.
class OpenAlAudioVoice : public AudioVoice {
public:
    explicit OpenAlAudioVoice(uint32_t source) : _source(source) {}
    ~OpenAlAudioVoice() override;
    // The destructor deletes the source, so a copy would delete the same one twice.
    OpenAlAudioVoice(const OpenAlAudioVoice&) = delete;
    OpenAlAudioVoice& operator=(const OpenAlAudioVoice&) = delete;

    void SetClip(const AudioClip* clip) override;
    void SetVolume(float volume) override;
    void SetPitch(float pitch) override;
    void SetLoop(bool loop) override;
    void SetPan(float pan) override;
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;

private:
    uint32_t _source;
};

} // namespace engine
