/*
 * Flips switches whose state lives elsewhere: in the two sound managers, the app's settings and
 * the window. Each toggle reads the present state, applies the opposite and calls Refresh, which
 * rewrites all the captions from those sources, so a caption shows what took effect and not what
 * was asked for.
 */
#include "shell/SettingsPopup.h"

#include "audio/BrioSoundManager.h"
#include "audio/SoundManager.h"
#include "feedback/ReducedMotion.h"
#include "platform/Application.h"
#include "platform/ui/Text.h"
#include "shell/GameShell.h"
#include "ui/PopupGenericConfirm.h"
#include "ui/Popups.h"
#include "ui/ScreenTexts.h"

#include <string>

using tessel::VolumeState;

namespace {

// Without a sound manager the volume reads as full, so the captions still have a state to show.
VolumeState CurrentVolume() {
    auto* sound = tessel::SoundManager::instance();
    return sound ? sound->getVolumeState() : VolumeState::MUSIC_AND_FX;
}

// Both managers keep the switches under the same keys; the board's pulses follow the named-clip one.
void StoreVolume(engine::Application& app, VolumeState state) {
    if (auto* sound = tessel::SoundManager::instance()) sound->setVolumeState(state, true);
    if (auto* brio = tessel::BrioSoundManager::instance()) brio->setVolumeState(state, false);
    app.settings().Flush();
}

bool VibrationOn() {
    // The named-clip manager decides when there is one; with neither manager vibration counts as
    // off.
    if (auto* brio = tessel::BrioSoundManager::instance()) return brio->getVibration();
    auto* sound = tessel::SoundManager::instance();
    return sound && sound->getVibration();
}

void SetCaption(const engine::Ref<engine::Text>& field, const std::string& caption) {
    if (field) field->text = caption;
}

} // namespace

void SettingsPopup::Refresh() {
    const VolumeState volume = CurrentVolume();
    SetCaption(musicField,
               volume == VolumeState::MUSIC_AND_FX ? ScreenTexts::kMusicOn : ScreenTexts::kMusicLow);
    // Has to follow the caption above, which shows anything but full music as low, silence
    // included.
    if (volume == VolumeState::NO_SOUND) SetCaption(musicField, ScreenTexts::kMusicOff);
    SetCaption(effectsField,
               volume == VolumeState::NO_SOUND ? ScreenTexts::kSoundsOff : ScreenTexts::kSoundsOn);
    SetCaption(vibrationField, VibrationOn() ? ScreenTexts::kVibrationOn : ScreenTexts::kVibrationOff);
    SetCaption(motionField, ReducedMotion::On(app().settings()) ? ScreenTexts::kReducedMotionOn
                                                                : ScreenTexts::kReducedMotionOff);
    SetCaption(fullscreenField,
               app().fullscreen() ? ScreenTexts::kFullscreenOn : ScreenTexts::kFullscreenOff);
}

void SettingsPopup::ToggleMusic() {
    // From silence this goes to full music and effects, and it never leads to silence.
    StoreVolume(app(), CurrentVolume() == VolumeState::MUSIC_AND_FX ? VolumeState::ONLY_FX
                                                                    : VolumeState::MUSIC_AND_FX);
    Refresh();
}

void SettingsPopup::ToggleEffects() {
    // Low music is not remembered: ONLY_FX goes to NO_SOUND, and the next toggle to MUSIC_AND_FX.
    StoreVolume(app(),
                CurrentVolume() == VolumeState::NO_SOUND ? VolumeState::MUSIC_AND_FX : VolumeState::NO_SOUND);
    Refresh();
}

void SettingsPopup::ToggleVibration() {
    // Worked out once before either manager changes, so that both receive the same value.
    const bool on = !VibrationOn();
    if (auto* sound = tessel::SoundManager::instance()) sound->setVibration(on);
    if (auto* brio = tessel::BrioSoundManager::instance()) brio->setVibration(on);
    app().settings().Flush();
    Refresh();
}

void SettingsPopup::ToggleReducedMotion() {
    ReducedMotion::Set(app().settings(), !ReducedMotion::On(app().settings()));
    app().settings().Flush();
    Refresh();
}

void SettingsPopup::ToggleFullscreen() {
    if (auto* shell = GameShell::Instance()) shell->ToggleFullscreen();
    Refresh();
}

void SettingsPopup::AskToResetProgress() {
    auto* confirm = tessel::Popups::Get<tessel::PopupGenericConfirm>(app());
    // Without the question popup nothing is reset and this screen stays open.
    if (!confirm) return;
    const engine::Ref<SettingsPopup> self(this);
    // Runs when the answer comes, perhaps long after this call, so the reference is tested before
    // use.
    auto reopen = [self] {
        if (self) self->Open();
    };
    // Asked while this screen is still up, the question waits behind it and shows once it has gone.
    confirm->show(
        ScreenTexts::kStartOver, ScreenTexts::kStartOverMessage, ScreenTexts::kReset, ScreenTexts::kKeep,
        [reopen] {
            // The reset comes before the screen is opened again, while the other answer only
            // reopens it.
            if (auto* shell = GameShell::Instance()) shell->ResetProgress();
            reopen();
        },
        reopen);
    Close();
}
