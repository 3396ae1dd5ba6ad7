#pragma once

#include "platform/Ref.h"
#include "shell/ShellPopup.h"

namespace engine {
class Text;
}

// Music, effects and vibration switches, reduced motion, fullscreen, and resetting the progress after a
// question. Every switch is stored at once.
class SettingsPopup : public ShellPopup {
public:
    // Authored: the captions of the switches, which show their state.
    engine::Ref<engine::Text> musicField;
    engine::Ref<engine::Text> effectsField;
    engine::Ref<engine::Text> vibrationField;
    engine::Ref<engine::Text> motionField;
    engine::Ref<engine::Text> fullscreenField;

    void Open() { ShellPopup::Open(tessel::PopupPriority::NORMAL, true); }
    // Music between full and low; turning it up brings the effects back too.
    void ToggleMusic();
    // Effects on with the music, or everything silent.
    void ToggleEffects();
    void ToggleVibration();
    // No shake, no sliding screens, words shown in place.
    void ToggleReducedMotion();
    void ToggleFullscreen();
    // Asks first; the screen comes back after either answer.
    void AskToResetProgress();

    void Refresh() override;
};
