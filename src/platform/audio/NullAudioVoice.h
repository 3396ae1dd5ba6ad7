#pragma once

#include "platform/audio/AudioVoice.h"

namespace engine {

class Clock;

// A voice that makes no sound but keeps the state of one that does: it plays for the clip's
// length divided by the pitch, in game time.
class NullAudioVoice : public AudioVoice {
public:
    explicit NullAudioVoice(const Clock& clock) : _clock(clock) {}

    void SetClip(const AudioClip* clip) override;
    void SetVolume(float) override {}
    void SetPitch(float pitch) override;
    void SetLoop(bool loop) override { _loop = loop; }
    void SetPan(float) override {}
    void Play() override;
    void Stop() override { _playing = false; }
    bool IsPlaying() const override;

private:
    // Clip seconds played so far.
    double Position() const;

    const Clock& _clock;
    double _length = 0;
    float _pitch = 1;
    bool _loop = false;
    bool _playing = false;
    double _startTime = 0;
    double _startPosition = 0;
};

} // namespace engine
