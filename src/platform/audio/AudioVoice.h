#pragma once

namespace engine {

class AudioClip;

// One playback channel of an audio device. An AudioSource drives it.
class AudioVoice {
public:
    virtual ~AudioVoice() = default;

    // Stops what the voice plays and binds the clip (none: the voice stays silent).
    virtual void SetClip(const AudioClip* clip) = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual void SetLoop(bool loop) = 0;
    // Where the sound stands between the left (-1) and the right (+1) speaker.
    virtual void SetPan(float pan) = 0;
    // From the beginning of the bound clip, cutting off whatever played.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
};

} // namespace engine
