/*
 * Passes its volume to the device when enabled and restores full gain when disabled; a volume set
 * while inactive waits for OnEnable.
 */
#include "platform/audio/AudioListener.h"

#include "platform/Application.h"

#include <algorithm>

namespace engine {

void AudioListener::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (isActiveAndEnabled()) app().audio().SetListenerVolume(_volume);
}

void AudioListener::OnEnable() {
    app().audio().SetListenerVolume(_volume);
}

void AudioListener::OnDisable() {
    app().audio().SetListenerVolume(1);
}

} // namespace engine
