#include "platform/audio/OpenAlAudioVoice.h"

#include "platform/audio/AudioClip.h"

#include <AL/al.h>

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
