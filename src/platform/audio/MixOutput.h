#pragma once

#include <AL/alc.h>
#include <vector>

namespace engine {

// A stage between the game's sound and the system's output: the game plays on `mixDevice()`, and this
// carries what it renders on to the loudspeakers. Host::OpenMixOutput picks the build's own, or none,
// and then the game plays straight on the output.
class MixOutput {
public:
    virtual ~MixOutput() = default;

    // The device the game plays on, and the attributes its context must be created with.
    virtual ALCdevice* mixDevice() const = 0;
    virtual const std::vector<ALCint>& mixAttributes() const = 0;
    // Once the game's context exists on the mix device.
    virtual void Start() = 0;
    // Before the game's context goes: nothing renders the mix device after this.
    virtual void Stop() = 0;
    // Holds every sound of the mix where it is, or lets them go on.
    virtual void SetPaused(bool paused) = 0;
};

} // namespace engine
