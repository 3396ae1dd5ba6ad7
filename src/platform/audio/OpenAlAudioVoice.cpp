#include "platform/audio/OpenAlAudioVoice.h"

#include "platform/audio/AudioClip.h"

#include <AL/al.h>
#include <algorithm>
#include <cmath>

namespace engine {

OpenAlAudioVoice::~OpenAlAudioVoice() {
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, 0);
    alDeleteSources(1, &_source);
}

void OpenAlAudioVoice::SetClip(const AudioClip* clip) {
    // A buffer can only be swapped on a source that does not play.
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, clip ? static_cast<ALint>(clip->handle()) : 0);
}

void OpenAlAudioVoice::SetVolume(float volume) {
    alSourcef(_source, AL_GAIN, volume);
}

void OpenAlAudioVoice::SetPitch(float pitch) {
    alSourcef(_source, AL_PITCH, pitch);
}

void OpenAlAudioVoice::SetLoop(bool loop) {
    alSourcei(_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioVoice::SetPan(float pan) {
    // On the unit circle in front of the listener, so the distance, and with it the gain, stays the
    // same wherever the sound stands; OpenAL pans only mono clips this way.
    const float x = std::clamp(pan, -1.0f, 1.0f);
    alSource3f(_source, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
}

void OpenAlAudioVoice::Play() {
    // Playing a playing source restarts it from the beginning.
    alSourcePlay(_source);
}

void OpenAlAudioVoice::Stop() {
    alSourceStop(_source);
}

bool OpenAlAudioVoice::IsPlaying() const {
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

} // namespace engine
