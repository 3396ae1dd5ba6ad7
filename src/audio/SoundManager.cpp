/*
 * Turns requests for effects, delayed effects and music into calls on audio channels that sit on
 * the manager's own node. An effect ends up in start, which has playClip choose and reset a
 * channel and then applies volume, pitch and pan. Update counts the delayed effects down and moves
 * the music fade on, both through SoundManagerSteps working on this manager's fields. initialise
 * must run first: it fills the clip table and creates the channels before the stored volume is
 * loaded, because that volume is written straight to them.
 */
#include "audio/SoundManager.h"

#include "audio/SoundManagerSteps.h"
#include "feedback/Vibration.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace tessel {
namespace {

struct VolumeFactors {
    float fx;
    float music;
};

VolumeFactors FactorsOf(VolumeState v) {
    switch (v) {
    case VolumeState::ONLY_FX:
        return {1.0f, 0.2f};
    case VolumeState::MUSIC_AND_FX:
        return {1.0f, 1.0f};
    default:
        return {0.0f, 0.0f};
    }
}

} // namespace

void SoundManager::Play(SoundClipId eventId, float pitch, bool UIsound) {
    if (auto* manager = instance()) manager->play(eventId, pitch, UIsound);
}

void SoundManager::PlayAt(SoundClipId eventId, float pitch, engine::Vec3 world) {
    if (auto* manager = instance()) manager->playAt(eventId, pitch, world);
}

void SoundManager::initialise() {
    if (_instance && _instance.get() != this) {
        // Its channels go with its node, so whatever it plays stops.
        _instance->node().Destroy();
        _instance.Reset();
    }
    // Still set only when this very manager holds the slot, so a second call adds no second set of
    // channels.
    if (_instance) return;
    _instance = this;
    app().sceneGraph().DontDestroyOnLoad(node());
    for (const auto& entry : _soundList) _clips[entry.clipId] = entry.clip;
    loop = &node().AddComponent<engine::AudioSource>();
    loop->SetLoop(true);
    pool.reserve(POOL_SIZE);
    for (int i = 0; i < POOL_SIZE; ++i) pool.emplace_back(&node().AddComponent<engine::AudioSource>());
    loadSoundVolume();
    node().SetName("--AUDIO-MANAGER--");
    Vibration::Initialise(app().vibrator());
}

void SoundManager::loadSoundVolume() {
    auto& settings = app().settings();
    _vibration = settings.GetInt(SETTINGS_VIBRATION, 1) != 0;
    const int stored = settings.GetInt(SETTINGS_AUDIO, 2);
    // A stored number outside 0 to 2 is ignored and the state stays as it was. The false below
    // avoids writing back what was just read.
    if (stored >= 0 && stored <= 2) volume_state = static_cast<VolumeState>(stored);
    setVolumeState(volume_state, false);
}

void SoundManager::setVolumeState(VolumeState v, bool saveSettings) {
    volume_state = v;
    const VolumeFactors factors = FactorsOf(v);
    fx_volume = factors.fx;
    music_volume = factors.music;
    if (saveSettings) app().settings().SetInt(SETTINGS_AUDIO, static_cast<int>(v));
    if (loop) loop->SetVolume(music_volume);
    for (const auto& channel : pool)
        if (channel) channel->SetVolume(fx_volume);
}

void SoundManager::setVibration(bool b) {
    app().settings().SetInt(SETTINGS_VIBRATION, b ? 1 : 0);
    _vibration = b;
}

void SoundManager::vibrate() {
    if (_vibration) Vibration::Vibrate(50);
}

// Pitch 1 gives PITCH_FREQ to the power 0, so 1.0; pitch 13 gives about 2.0, an octave up, and
// pitch 0 about 0.944.
float SoundManager::PitchFactor(float pitch) {
    return std::pow(PITCH_FREQ, pitch - 1.0f);
}

// The id is looked up first, so an unknown one uses up neither the pre-set source nor a turn of
// the pool.
engine::AudioSource* SoundManager::playClip(SoundClipId eventName, float pitch) {
    const auto entry = _clips.find(eventName);
    if (entry == _clips.end()) {
        engine::Log::Error("Unable to play sound " + SoundClipIdName(eventName));
        return nullptr;
    }
    engine::AudioSource* channel = _preSource.get();
    if (channel) {
        _preSource.Reset();
    } else {
        // Cyclic reuse without asking whether the channel still plays: the 33rd effect cuts off the 1st.
        pool_index = (pool_index + 1) % POOL_SIZE;
        channel = pool[static_cast<size_t>(pool_index)].get();
    }
    if (!channel) return nullptr;
    channel->SetClip(entry->second);
    channel->SetPitch(PitchFactor(pitch));
    // Clears what the channel's last effect left. start multiplies this volume by fx_volume, so
    // without the 1 the factors would pile up from one effect to the next.
    channel->SetVolume(1);
    channel->SetPan(0);
    return channel;
}

void SoundManager::play(SoundClipId eventId, float pitch, bool /*UIsound*/) {
    start(eventId, pitch, 0);
}

void SoundManager::playAt(SoundClipId eventId, float pitch, engine::Vec3 world) {
    start(eventId, pitch, PanOf(world));
}

// Viewport x runs from 0 at the left edge to 1 at the right, so 0.75 becomes 0.5 across and a pan
// of 0.175. Points beyond an edge are clamped to 0.35 on that side, and with no main camera the
// sound stays centred.
float SoundManager::PanOf(engine::Vec3 world) {
    const engine::Camera* camera = engine::Camera::main(app());
    if (!camera) return 0;
    const float across = camera->WorldToViewportPoint(world).x * 2.0f - 1.0f;
    return std::clamp(across, -1.0f, 1.0f) * STEREO_SPREAD;
}

// The pitch playClip sets is replaced before the channel starts. A std::exception is logged and
// goes no further, so a failed effect does not stop its caller.
void SoundManager::start(SoundClipId eventId, float pitch, float pan) {
    try {
        engine::AudioSource* channel = playClip(eventId, 0);
        if (!channel) {
            engine::Log::Error("ERROR: [SoundManager] clip is NULL for id " + SoundClipIdName(eventId));
            return;
        }
        channel->SetVolume(fx_volume * channel->volume());
        channel->SetPitch(PitchFactor(pitch));
        channel->SetPan(pan);
        channel->Play();
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
    }
}

void SoundManager::play(SoundClipId eventId, uint8_t p) {
    play(eventId, static_cast<float>(p));
}

void SoundManager::play(SoundClipId eventId, int32_t p) {
    play(eventId, static_cast<float>(p));
}

void SoundManager::play(SoundClipId eventId, uint32_t p) {
    play(eventId, static_cast<float>(p));
}

// The number is kept in param1 and does not alter the pitch, which is 0 here. With three arguments
// the type of the last one decides: a bool selects the pitch version, a float the one with two
// parameters.
void SoundManager::play(SoundClipId eventId, float p) {
    param1 = p;
    param2 = 0;
    play(eventId, 0.0f, false);
}

void SoundManager::play(SoundClipId eventId, float p1, float p2) {
    param1 = p1;
    param2 = p2;
    play(eventId, 0.0f, false);
}

void SoundManager::playUISound(SoundClipId eventName, float p) {
    SoundManager* manager = instance();
    if (!manager) return;
    manager->param1 = p;
    manager->play(eventName, 0.0f, true);
}

void SoundManager::playRandom(std::span<const SoundClipId> eventIds) {
    if (eventIds.empty()) return;
    const int32_t index = engine::Random::Range(0, static_cast<int32_t>(eventIds.size()));
    play(eventIds[static_cast<size_t>(index)], 0.0f, false);
}

// Due at the first Update that brings the countdown to zero or below: 0.05 s at 0.02 s a frame
// goes 0.03, 0.01, -0.01 and plays on the third.
void SoundManager::playInQueue(SoundClipId eventName, float seconds, float p1, float p2) {
    queue.push_back({seconds, eventName, p1, p2});
}

void SoundManager::Update() {
    playDueSounds();
    fadeMusic();
}

void SoundManager::playDueSounds() {
    SoundManagerSteps::PlayDueSounds(queue, app().clock().deltaTime(), [this](const auto& due) {
        param1 = due.p1;
        param2 = due.p2;
        play(due.e, 0.0f, false);
    });
}

void SoundManager::playLoop(SoundClipId eventId) {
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
    // While the old music fades, music_clip already holds the new one, and the flag has the end of
    // the fade start it. Another playLoop during the fade replaces music_clip, so the last one
    // asked for is what starts.
    if (stopLoop())
        music_play_clip_after_fadeout = true;
    else
        playMusicClip();
}

void SoundManager::playMusicClip() {
    SoundManagerSteps::PlayMusicClip(music());
}

bool SoundManager::stopLoop() {
    return SoundManagerSteps::StopLoop(music());
}

void SoundManager::fadeMusic() {
    SoundManagerSteps::FadeMusic(music(), FADE_STEP);
}

// The fields go in by reference, so the steps change this manager's state directly. The volume is
// a copy, which is why the bundle is built anew for each call.
SoundManagerSteps::Music SoundManager::music() {
    return {loop,        music_clip, music_fading_out, music_play_clip_after_fadeout, music_fading_vol,
            music_volume};
}

} // namespace tessel
