#include "platform/audio/NullAudioVoice.h"

#include "platform/Clock.h"
#include "platform/audio/AudioClip.h"

namespace engine {

void NullAudioVoice::SetClip(const AudioClip* clip) {
    _playing = false;
    _length = clip ? clip->length() : 0.0;
}

void NullAudioVoice::SetPitch(float pitch) {
    // The rest of the clip plays at the new rate from now on.
    _startPosition = Position();
    _startTime = _clock.time();
    _pitch = pitch;
}

void NullAudioVoice::Play() {
    _playing = _length > 0;
    _startTime = _clock.time();
    _startPosition = 0;
}

bool NullAudioVoice::IsPlaying() const {
    if (!_playing) return false;
    return _loop || Position() < _length;
}

double NullAudioVoice::Position() const {
    return _startPosition + (_clock.time() - _startTime) * static_cast<double>(_pitch);
}

} // namespace engine
