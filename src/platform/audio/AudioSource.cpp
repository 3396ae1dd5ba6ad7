/*
 * Keeps a channel's settings in its own fields and mirrors them to a device voice made on first
 * need. Each setter stores its value before asking for the voice, so a voice created by that very
 * call already starts with it. OnDestroy drops the voice for good.
 */
#include "platform/audio/AudioSource.h"

#include "platform/Application.h"

#include <algorithm>

namespace engine {

void AudioSource::SetClip(Ref<AudioClip> clip) {
    _clip = std::move(clip);
    if (auto* voice = Voice()) voice->SetClip(_clip.get());
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (auto* voice = Voice()) voice->SetVolume(_volume);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::max(pitch, 0.0f);
    if (auto* voice = Voice()) voice->SetPitch(_pitch);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (auto* voice = Voice()) voice->SetLoop(_loop);
}

void AudioSource::SetPan(float pan) {
    _pan = std::clamp(pan, -1.0f, 1.0f);
    if (auto* voice = Voice()) voice->SetPan(_pan);
}

void AudioSource::Play() {
    // Counted even when no voice is left to play.
    ++_playCount;
    auto* voice = Voice();
    if (!voice) return;
    // The clip may have gone with its device since it was set.
    if (!_clip) voice->SetClip(nullptr);
    voice->Play();
}

void AudioSource::Stop() {
    if (auto* voice = Voice()) voice->Stop();
}

void AudioSource::OnDestroy() {
    _voice.reset();
    // Without this flag the next setter or Play would make a fresh voice for a destroyed
    // component.
    _released = true;
}

AudioVoice* AudioSource::Voice() {
    if (!_voice && !_released) {
        _voice = node().app().audio().CreateVoice();
        _voice->SetClip(_clip.get());
        _voice->SetVolume(_volume);
        _voice->SetPitch(_pitch);
        _voice->SetLoop(_loop);
        _voice->SetPan(_pan);
    }
    return _voice.get();
}

} // namespace engine
