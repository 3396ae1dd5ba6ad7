#pragma once

#include "audio/SoundClipId.h"
#include "platform/Math.h"

// The board's sounds and buzz, as every concern of the board plays them.
class BoardSounds {
public:
    static void Play(tessel::SoundClipId id, float pitch = 0);
    // From where `at` shows on the screen.
    static void PlayAt(tessel::SoundClipId id, engine::Vec3 at, float pitch = 0);
    static void Vibrate();
    // The chain note's pitch for the piece at `position` in the chain (1 for the first): the first
    // sounds a semitone under the note's own pitch, every later one at its position.
    static float ChainNotePitch(int position);
    // The explosion a blast of `power` sounds: louder clips for stronger blasts, within the five there are.
    static tessel::SoundClipId ExplosionFor(int power);
};
