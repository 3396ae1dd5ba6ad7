/*
 * Hands out silent voices that all read the device's one clock.
 */
#include "platform/audio/NullAudioDevice.h"

#include "platform/audio/NullAudioVoice.h"

namespace engine {

std::unique_ptr<AudioVoice> NullAudioDevice::CreateVoice() {
    return std::make_unique<NullAudioVoice>(_clock);
}

} // namespace engine
