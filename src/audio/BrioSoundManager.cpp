/*
 * Resolves sound ids to clips and channels, and applies the volume and vibration settings. The
 * play overloads that take numbers store them in param1 and param2 and end in play(id, bool),
 * which draws a variant for a group id, picks a channel in playClip, shapes it in
 * processSoundEvent, scales it by fx_volume and starts it. Update sends queued sounds down the
 * same path and advances the music fade, whose steps live in SoundManagerSteps. An id without a
 * clip, or an empty pool, ends in a log line.
 */
#include "audio/BrioSoundManager.h"

#include "feedback/Vibration.h"
#include "platform/Application.h"
#include "platform/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

namespace tessel {
namespace {

using Id = BrioSoundManager::SoundClipId;

struct VolumeFactors {
    float fx;
    float music;
};

// States other than the two listed mute both kinds; with both on, music gets half the factor of
// the effects.
VolumeFactors FactorsOf(VolumeState v) {
    switch (v) {
    case VolumeState::ONLY_FX:
        return {1.0f, 0.0f};
    case VolumeState::MUSIC_AND_FX:
        return {1.0f, 0.5f};
    default:
        return {0.0f, 0.0f};
    }
}

// Indexed by the id's number, so the order has to follow SoundClipId; a swapped pair would still
// compile and give wrong names.
constexpr std::array<const char*, BrioSoundManager::kSoundClipIdCount> kIdNames{
    "MUSIC",
    "SOUND_BUTTON_OUT",
    "SOUND_BUTTON_OUT1",
    "SOUND_BUTTON_OUT2",
    "SOUND_BUTTON_OUT3",
    "SOUND_BUTTON_OVER",
    "SOUND_BUTTON_OVER1",
    "SOUND_BUTTON_OVER2",
    "SOUND_BUTTON_OVER3",
    "BUTTON_CONFIRM",
    "BUTTON_CLICK",
    "BUTTON_CLICK1",
    "BUTTON_CLICK2",
    "BUTTON_CLICK3",
    "BUTTON_DOWN",
    "BUTTON_DOWN1",
    "BUTTON_DOWN2",
    "BUTTON_DOWN3",
    "UI_SCROLL",
    "UI_SCROLL1",
    "UI_SCROLL2",
    "UI_SCROLL3",
    "POPUP",
    "BLAST",
    "CHECK",
    "CROWD",
    "ERROR",
    "EXPLOSION1",
    "EXPLOSION2",
    "EXPLOSION3",
    "EXPLOSION4",
    "EXPLOSION5",
    "MARIMBA_NOTE",
};

} // namespace

// Each list holds the three variants of its group without the group id itself, and all five share
// the class-wide generator.
BrioSoundManager::BrioSoundManager()
    : buttom_releases({Id::SOUND_BUTTON_OUT1, Id::SOUND_BUTTON_OUT2, Id::SOUND_BUTTON_OUT3}, rng),
      buttom_over({Id::SOUND_BUTTON_OVER1, Id::SOUND_BUTTON_OVER2, Id::SOUND_BUTTON_OVER3}, rng),
      buttons({Id::BUTTON_CLICK1, Id::BUTTON_CLICK2, Id::BUTTON_CLICK3}, rng),
      buttons_down({Id::BUTTON_DOWN1, Id::BUTTON_DOWN2, Id::BUTTON_DOWN3}, rng),
      ui_scroll({Id::UI_SCROLL1, Id::UI_SCROLL2, Id::UI_SCROLL3}, rng) {}

std::string BrioSoundManager::SoundClipIdName(SoundClipId id) {
    const auto value = static_cast<int32_t>(id);
    if (value >= 0 && value < kSoundClipIdCount) return kIdNames[static_cast<size_t>(value)];
    return std::to_string(value);
}

const char* BrioSoundManager::ClipName(SoundClipId id) {
    // The bare names are the class's clip name constants, not the enumerators, and must stay in id
    // order.
    static constexpr std::array<const char*, kSoundClipIdCount> names{
        MUSIC,
        SOUND_BUTTON_OUT,
        SOUND_BUTTON_OUT1,
        SOUND_BUTTON_OUT2,
        SOUND_BUTTON_OUT3,
        SOUND_BUTTON_OVER,
        SOUND_BUTTON_OVER1,
        SOUND_BUTTON_OVER2,
        SOUND_BUTTON_OVER3,
        BUTTON_CONFIRM,
        BUTTON_CLICK,
        BUTTON_CLICK1,
        BUTTON_CLICK2,
        BUTTON_CLICK3,
        BUTTON_DOWN,
        BUTTON_DOWN1,
        BUTTON_DOWN2,
        BUTTON_DOWN3,
        UI_SCROLL,
        UI_SCROLL1,
        UI_SCROLL2,
        UI_SCROLL3,
        POPUP,
        BLAST,
        CHECK,
        CROWD,
        ERROR,
        EXPLOSION1,
        EXPLOSION2,
        EXPLOSION3,
        EXPLOSION4,
        EXPLOSION5,
        MARIMBA_NOTE,
    };
    const auto value = static_cast<int32_t>(id);
    return value >= 0 && value < kSoundClipIdCount ? names[static_cast<size_t>(value)] : "";
}

void BrioSoundManager::Play(SoundClipId eventId, bool UIsound) {
    if (auto* manager = instance()) manager->play(eventId, UIsound);
}

void BrioSoundManager::initialise() {
    // The newest manager wins: an older one is destroyed with its node, and the reference is
    // cleared so that this one can register below.
    if (_instance && _instance.get() != this) {
        _instance->node().Destroy();
        _instance.Reset();
    }
    // Still set only when this object is already registered, so a repeated call stops here.
    if (_instance) return;
    _instance = this;
    app().sceneGraph().DontDestroyOnLoad(node());
    node().SetName("--AUDIO-MANAGER--");
    // Decided for this game: the stored switches apply, so the board's pulses follow "_vibration".
    // Channels and clip tables are still not built, so this manager plays nothing.
    loadSoundVolume();
    Vibration::Initialise(app().vibrator());
}

void BrioSoundManager::loadSoundVolume() {
    auto& settings = app().settings();
    _vibration = settings.GetInt(SETTINGS_VIBRATION, 1) != 0;
    const int stored = settings.GetInt(SETTINGS_AUDIO, 2);
    // A stored value outside 0 to 2, say 5, leaves volume_state as it was, which is MUSIC_AND_FX
    // on a new manager.
    if (stored >= 0 && stored <= 2) volume_state = static_cast<VolumeState>(stored);
    // Passes false because the value came from the settings and needs no writing back.
    setVolumeState(volume_state, false);
}

void BrioSoundManager::setVolumeState(VolumeState v, bool saveSettings) {
    volume_state = v;
    const VolumeFactors factors = FactorsOf(v);
    fx_volume = factors.fx;
    music_volume = factors.music;
    if (saveSettings) app().settings().SetInt(SETTINGS_AUDIO, static_cast<int>(v));
    if (loop) loop->SetVolume(music_volume);
    // Sets the plain effects level on each channel; parameter scaling is applied afresh at the
    // next play.
    for (const auto& channel : pool)
        if (channel) channel->SetVolume(fx_volume);
}

void BrioSoundManager::setVibration(bool b) {
    app().settings().SetInt(SETTINGS_VIBRATION, b ? 1 : 0);
    _vibration = b;
}

void BrioSoundManager::vibrate() {
    if (_vibration) Vibration::Vibrate(50);
}

engine::AudioClip* BrioSoundManager::GetAudioClip(const std::string& name) {
    const BrioSoundManager* manager = instance();
    if (!manager) return nullptr;
    for (const auto& clip : manager->waveforms)
        if (clip && clip->name() == name) return clip.get();
    return nullptr;
}

// Turns a group id into one of its variants, so BUTTON_CLICK may become BUTTON_CLICK2; other ids,
// single variants included, pass through unchanged.
BrioSoundManager::SoundClipId BrioSoundManager::drawFromGroup(SoundClipId eventId) {
    switch (eventId) {
    case Id::SOUND_BUTTON_OUT:
        return buttom_releases.getAtRandom();
    case Id::SOUND_BUTTON_OVER:
        return buttom_over.getAtRandom();
    case Id::BUTTON_CLICK:
        return buttons.getAtRandom();
    case Id::BUTTON_DOWN:
        return buttons_down.getAtRandom();
    case Id::UI_SCROLL:
        return ui_scroll.getAtRandom();
    default:
        return eventId;
    }
}

engine::AudioSource* BrioSoundManager::playClip(SoundClipId eventName) {
    const auto entry = _clips.find(eventName);
    if (entry == _clips.end()) {
        engine::Log::Error("Unable to play sound " + SoundClipIdName(eventName));
        return nullptr;
    }
    // A channel given through setPreSource serves one sound and is then forgotten. A failed clip
    // lookup above returns earlier and leaves it waiting.
    engine::AudioSource* channel = _preSource.get();
    if (channel) {
        _preSource.Reset();
    } else {
        if (pool.empty()) return nullptr;
        // Takes the channels in turn: with 4 of them a new manager starts at index 1, and index 3
        // wraps to 0.
        pool_index = (pool_index + 1) % static_cast<int32_t>(pool.size());
        channel = pool[static_cast<size_t>(pool_index)].get();
    }
    if (!channel) return nullptr;
    channel->SetClip(entry->second);
    // Channels are reused, so the pitch and volume of the previous sound must not carry over.
    channel->SetPitch(1);
    channel->SetVolume(1);
    return channel;
}

void BrioSoundManager::processSoundEvent(SoundClipId eventId, engine::AudioSource& channel) {
    // param1 counts semitones from 1: a value of 1 gives pitch 1, and 13 gives 1.05946 to the 12th
    // power, about 2, an octave higher.
    if (eventId == Id::MARIMBA_NOTE) channel.SetPitch(std::pow(PITCH_FREQ, param1 - 1.0f));
    if (param1VolumeList.contains(eventId)) channel.SetVolume(channel.volume() * param1);
    if (param2VolumeList.contains(eventId)) channel.SetVolume(channel.volume() * param2);
}

void BrioSoundManager::play(SoundClipId eventId, bool /*UIsound*/) {
    try {
        const SoundClipId drawn = drawFromGroup(eventId);
        engine::AudioSource* channel = playClip(drawn);
        if (!channel) {
            engine::Log::Error("ERROR: [SoundManager] clip is NULL for id " + SoundClipIdName(drawn));
            return;
        }
        // Takes the requested id, not the drawn variant, since the parameter lists are checked
        // against that one.
        processSoundEvent(eventId, *channel);
        // Multiplies rather than sets, to keep the parameter scaling: a volume of 0.5 with
        // fx_volume 1 stays 0.5, and with fx_volume 0 becomes silent.
        channel->SetVolume(channel->volume() * fx_volume);
        channel->Play();
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
    }
}

void BrioSoundManager::play(const std::string& eventName, float p) {
    param1 = p;
    param2 = 0;
    play(eventName);
}

void BrioSoundManager::play(const std::string& eventName) {
    const auto id = _idsByName.find(eventName);
    if (id == _idsByName.end()) {
        engine::Log::Error("ERROR: [SoundManagerX] Could not find event name " + eventName);
        return;
    }
    play(id->second, false);
}

void BrioSoundManager::play(SoundClipId eventId, uint8_t p) {
    play(eventId, static_cast<float>(p));
}

void BrioSoundManager::play(SoundClipId eventId, int32_t p) {
    play(eventId, static_cast<float>(p));
}

void BrioSoundManager::play(SoundClipId eventId, uint32_t p) {
    play(eventId, static_cast<float>(p));
}

// The integer overloads end here too. param2 becomes 0, so an event listed in param2VolumeList is
// silent when played with one parameter.
void BrioSoundManager::play(SoundClipId eventId, float p) {
    param1 = p;
    param2 = 0;
    play(eventId, false);
}

void BrioSoundManager::play(SoundClipId eventId, float p1, float p2) {
    param1 = p1;
    param2 = p2;
    play(eventId, false);
}

// Works on the registered manager and sets param1 alone; param2 keeps its value from an earlier
// call.
void BrioSoundManager::playUISound(SoundClipId eventName, float p) {
    BrioSoundManager* manager = instance();
    if (!manager) return;
    manager->param1 = p;
    manager->play(eventName, true);
}

void BrioSoundManager::playInQueue(SoundClipId eventName, float seconds, float p1, float p2) {
    queue.push_back({seconds, eventName, p1, p2});
}

void BrioSoundManager::Update() {
    playDueSounds();
    fadeMusic();
}

void BrioSoundManager::playDueSounds() {
    SoundManagerSteps::PlayDueSounds(queue, app().clock().deltaTime(), [this](const auto& due) {
        // The parameters stored with the entry go in first, because play reads them from the
        // members.
        param1 = due.p1;
        param2 = due.p2;
        play(due.e, false);
    });
}

void BrioSoundManager::playLoop(SoundClipId eventId) {
    const auto entry = _clips.find(eventId);
    if (entry == _clips.end()) {
        engine::Log::Error("Unable to play loop " + SoundClipIdName(eventId));
        return;
    }
    music_clip = entry->second;
    if (!music_clip) {
        engine::Log::Error("ERROR: [SoundManager] Music clip is NULL for id " + SoundClipIdName(eventId));
        return;
    }
    // The result of stopLoop decides whether the new clip starts now or is left, through the flag,
    // to the end of the fade-out.
    if (stopLoop())
        music_play_clip_after_fadeout = true;
    else
        playMusicClip();
}

void BrioSoundManager::playMusicClip() {
    SoundManagerSteps::PlayMusicClip(music());
}

bool BrioSoundManager::stopLoop() {
    return SoundManagerSteps::StopLoop(music());
}

void BrioSoundManager::fadeMusic() {
    SoundManagerSteps::FadeMusic(music(), FADE_STEP);
}

// Passes the members by position; the two bools and the two floats stand side by side, so a
// swapped pair would still compile.
SoundManagerSteps::Music BrioSoundManager::music() {
    return {loop,        music_clip, music_fading_out, music_play_clip_after_fadeout, music_fading_vol,
            music_volume};
}

} // namespace tessel
