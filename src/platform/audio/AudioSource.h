#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"

#include <memory>

namespace engine {

// A playback channel on a node, on the application's audio device. It stops when it is destroyed.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override = default;

    const Ref<AudioClip>& clip() const { return _clip; }
    // Stops what played; the next Play starts the new clip.
    void SetClip(Ref<AudioClip> clip);
    float volume() const { return _volume; }
    // Kept in 0..1.
    void SetVolume(float volume);
    // Playback-rate factor: 1 is natural speed; negative rates are taken as 0.
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    // Where the sound stands between the left (-1) and the right (+1) speaker; kept in -1..1.
    float pan() const { return _pan; }
    void SetPan(float pan);

    bool isPlaying() const { return _voice && _voice->IsPlaying(); }
    // From the beginning of the clip, cutting off whatever this channel played.
    void Play();
    void Stop();
    // How many times Play was called: lets tools and tests see which channel started which clip.
    int playCount() const { return _playCount; }

protected:
    void Awake() override { Voice(); }
    void OnDestroy() override;

private:
    // Made on first need, as Awake of a component built inside a template runs only after the build.
    // None once the component is torn down.
    AudioVoice* Voice();

    Ref<AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    float _pan = 0;
    std::unique_ptr<AudioVoice> _voice;
    bool _released = false;
    int _playCount = 0;
};

} // namespace engine
