#include "board/BoardSounds.h"

#include "audio/BrioSoundManager.h"
#include "audio/SoundManager.h"

using tessel::SoundClipId;
using tessel::SoundManager;

namespace {

// Blasts up to this power sound the softest explosion, and from the loudest one's power up the loudest;
// each power between steps one clip up.
constexpr int kSoftestExplosionPower = 5;
constexpr int kLoudestExplosionPower = 9;

} // namespace

void BoardSounds::Play(SoundClipId id, float pitch) {
    SoundManager::Play(id, pitch, false);
}

void BoardSounds::PlayAt(SoundClipId id, engine::Vec3 at, float pitch) {
    SoundManager::PlayAt(id, pitch, at);
}

void BoardSounds::Vibrate() {
    if (auto* brio = tessel::BrioSoundManager::instance()) brio->vibrate();
}

float BoardSounds::ChainNotePitch(int position) {
    return position == 1 ? 0.0f : static_cast<float>(position);
}

SoundClipId BoardSounds::ExplosionFor(int power) {
    if (power <= kSoftestExplosionPower) return SoundClipId::EXPLOSION1;
    if (power >= kLoudestExplosionPower) return SoundClipId::EXPLOSION5;
    return static_cast<SoundClipId>(static_cast<int>(SoundClipId::EXPLOSION1) +
                                    (power - kSoftestExplosionPower));
}
