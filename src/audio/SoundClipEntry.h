#pragma once

#include "audio/SoundClipId.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"

namespace tessel {

// One row of the authored clip table.
struct SoundClipEntry {
    SoundClipId clipId = SoundClipId::MUSIC;
    // May be empty: the id then plays silence.
    engine::Ref<engine::AudioClip> clip;
};

} // namespace tessel
