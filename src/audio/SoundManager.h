#pragma once

#include "audio/ScheduledSound.h"
#include "audio/SoundClipEntry.h"
#include "audio/SoundClipId.h"
#include "audio/SoundManagerSteps.h"
#include "audio/VolumeState.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/RandomGenerator.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace tessel {

// Plays every sound of the game: effects on a pool of 32 channels used in turn, and one music loop
// that fades out when it is stopped or replaced. Owns the volume state and the vibration switch,
// both kept in stored settings. The newest manager created takes the class-wide slot.
//
// The content code puts it on a node of the game scene inside a build, so the table is in place
// when it wakes:
//     auto table = tessel::SoundClipTable::Load(app.audio(), app.config().assetsDir);
//     if (!table) refuse to start: the error line names the file, the row and the field
//     graph.BeginBuild();
//     auto& manager = graph.CreateNode("Sound").AddComponent<tessel::SoundManager>();
//     manager._soundList = std::move(*table);
//     graph.EndBuild();
class SoundManager : public engine::Component {
public:
    // One semitone, exactly this value rather than the twelfth root of two.
    static constexpr float PITCH_FREQ = 1.05946f;
    static constexpr const char* SETTINGS_VIBRATION = "_vibration";
    static constexpr const char* SETTINGS_AUDIO = "_audio_settings";
    static constexpr int POOL_SIZE = 32;
    // Per frame, not per second.
    static constexpr float FADE_STEP = 0.02f;

    // Authored: the clip table, read once at creation.
    std::vector<SoundClipEntry> _soundList;

    static SoundManager* instance() { return _instance.get(); }
    static void Play(SoundClipId eventId, float pitch, bool UIsound);
    // As Play, from where `world` shows on the screen: a piece on the left sounds from the left.
    static void PlayAt(SoundClipId eventId, float pitch, engine::Vec3 world);
    // How far the screen's edges stand from the centre, on the pan scale of -1..1: a sound at an
    // edge leans about 5 dB to its side on stereo speakers and is still heard on the other.
    static constexpr float STEREO_SPREAD = 0.35f;

    // Pitch is in semitones: 1 is the clip's natural speed, each step of 1 one semitone.
    void play(SoundClipId eventId, float pitch, bool UIsound);
    void playAt(SoundClipId eventId, float pitch, engine::Vec3 world);
    void play(SoundClipId eventId, uint8_t p);
    void play(SoundClipId eventId, int32_t p);
    void play(SoundClipId eventId, float p);
    void play(SoundClipId eventId, uint32_t p);
    void play(SoundClipId eventId, float p1, float p2);
    void playUISound(SoundClipId eventName, float p);
    // One of the ids, drawn from the shared random generator.
    void playRandom(std::span<const SoundClipId> eventIds);
    void playInQueue(SoundClipId eventName, float seconds, float p1, float p2);

    void playLoop(SoundClipId eventId);
    // Starts a fade-out; true when music was playing.
    bool stopLoop();

    // The next effect plays on `source` instead of a pool channel.
    void setPreSource(engine::AudioSource& source) { _preSource = &source; }
    void setVolumeState(VolumeState v, bool saveSettings);
    VolumeState getVolumeState() const { return volume_state; }
    void setVibration(bool b);
    bool getVibration() const { return _vibration; }
    void vibrate();

protected:
    void Awake() override { initialise(); }
    void Update() override;

private:
    void initialise();
    void loadSoundVolume();
    engine::AudioSource* playClip(SoundClipId eventName, float pitch);
    void start(SoundClipId eventId, float pitch, float pan);
    float PanOf(engine::Vec3 world);
    void playMusicClip();
    void playDueSounds();
    void fadeMusic();
    SoundManagerSteps::Music music();
    static float PitchFactor(float pitch);

    static inline engine::Ref<SoundManager> _instance;
    // Kept for the random groups of the design; this manager builds none.
    static inline engine::RandomGenerator rng{engine::Random::SystemSeed()};
    VolumeState volume_state = VolumeState::MUSIC_AND_FX;
    bool _vibration = false;
    engine::Ref<engine::AudioSource> _preSource;
    engine::Ref<engine::AudioSource> loop;
    std::vector<engine::Ref<engine::AudioSource>> pool;
    int32_t pool_index = 0;
    float fx_volume = 1;
    float music_volume = 1;
    bool music_fading_out = false;
    bool music_play_clip_after_fadeout = false;
    float music_fading_vol = 1;
    engine::Ref<engine::AudioClip> music_clip;
    float param1 = 0;
    float param2 = 0;
    std::vector<ScheduledSound<SoundClipId>> queue;
    std::map<SoundClipId, engine::Ref<engine::AudioClip>> _clips;
};

} // namespace tessel
