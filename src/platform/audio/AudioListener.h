#pragma once

#include "platform/Component.h"

namespace engine {

// The ears of the scene: its volume scales everything the application's device plays while it is live.
class AudioListener : public Component {
public:
    float volume() const { return _volume; }
    // Kept in 0..1.
    void SetVolume(float volume);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _volume = 1;
};

} // namespace engine
