/*
 * Runs the music fade-out on fields a manager lends by reference: StopLoop marks the fade,
 * FadeMusic lowers it once per frame, and PlayMusicClip starts the pending clip at its end.
 */
#include "audio/SoundManagerSteps.h"

#include <algorithm>

namespace tessel {

void SoundManagerSteps::PlayMusicClip(const Music& music) {
    if (!music.loop) return;
    music.loop->SetClip(music.clip);
    music.loop->SetVolume(music.volume);
    music.loop->Play();
}

bool SoundManagerSteps::StopLoop(const Music& music) {
    if (!music.loop || !music.loop->isPlaying()) {
        music.fadingOut = false;
        return false;
    }
    music.fadingOut = true;
    // A finished fade leaves the level at 0, so a new one restarts from 1.
    if (music.fadingVolume <= 0) music.fadingVolume = 1;
    music.playClipAfterFadeout = false;
    return true;
}

void SoundManagerSteps::FadeMusic(const Music& music, float step) {
    if (!music.fadingOut || !music.loop) return;
    music.fadingVolume = std::max(0.0f, music.fadingVolume - step);
    // Scales the chosen music volume: level 0.5 at volume 0.2 gives 0.1.
    music.loop->SetVolume(music.fadingVolume * music.volume);
    if (music.fadingVolume > 0) return;
    music.fadingOut = false;
    music.loop->Stop();
    if (music.playClipAfterFadeout) PlayMusicClip(music);
}

} // namespace tessel
