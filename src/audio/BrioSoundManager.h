/*
 * Declares the sound ids, their clip names and the playback state of the manager. An id leads to a
 * clip through _clips, and an event name leads to an id through _idsByName; both tables start
 * empty, as does the channel pool. Event parameters travel through the shared members param1 and
 * param2 rather than down the call chain, so they have to be set right before a play. One instance
 * at a time is registered, and the static Play does nothing without it.
 */
#pragma once

#include "audio/ScheduledSound.h"
#include "audio/SoundEventList.h"
#include "audio/SoundManagerSteps.h"
#include "audio/VolumeState.h"
#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/RandomGenerator.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tessel {

// The second sound manager: effects named by clip name, five ids that stand for groups of three
// variants, and a per-event step that applies the event parameters. In the game it builds no
// channels and no clip table, so it plays nothing; the board uses its vibration switch, and every
// piece's outline takes its two materials. At creation it loads the stored settings, so the board's
// pulses follow the player's "_vibration" switch.
class BrioSoundManager : public engine::Component {
public:
    // The numbers index kIdNames and the table in ClipName, so they must run from 0 without gaps,
    // and a new id needs an entry at the same place in both.
    enum class SoundClipId : int32_t {
        MUSIC = 0,
        SOUND_BUTTON_OUT = 1,
        SOUND_BUTTON_OUT1 = 2,
        SOUND_BUTTON_OUT2 = 3,
        SOUND_BUTTON_OUT3 = 4,
        SOUND_BUTTON_OVER = 5,
        SOUND_BUTTON_OVER1 = 6,
        SOUND_BUTTON_OVER2 = 7,
        SOUND_BUTTON_OVER3 = 8,
        BUTTON_CONFIRM = 9,
        BUTTON_CLICK = 10,
        BUTTON_CLICK1 = 11,
        BUTTON_CLICK2 = 12,
        BUTTON_CLICK3 = 13,
        BUTTON_DOWN = 14,
        BUTTON_DOWN1 = 15,
        BUTTON_DOWN2 = 16,
        BUTTON_DOWN3 = 17,
        UI_SCROLL = 18,
        UI_SCROLL1 = 19,
        UI_SCROLL2 = 20,
        UI_SCROLL3 = 21,
        POPUP = 22,
        BLAST = 23,
        CHECK = 24,
        CROWD = 25,
        ERROR = 26,
        EXPLOSION1 = 27,
        EXPLOSION2 = 28,
        EXPLOSION3 = 29,
        EXPLOSION4 = 30,
        EXPLOSION5 = 31,
        MARIMBA_NOTE = 32,
    };
    // One more than the highest id, 32; it sizes both name tables and bounds their range checks.
    static constexpr int32_t kSoundClipIdCount = 33;

    // Clip names of the ids that stand for a group.
    static constexpr const char* SOUND_BUTTON_OUT = "button_out";
    static constexpr const char* SOUND_BUTTON_OVER = "button_over";
    static constexpr const char* BUTTON_CLICK = "button";
    static constexpr const char* BUTTON_DOWN = "button_down";
    static constexpr const char* UI_SCROLL = "scroll";

    // About the twelfth root of 2, the frequency ratio of one semitone in equal temperament.
    static constexpr float PITCH_FREQ = 1.05946f;
    // Stored as 1 or 0, and taken as on when absent.
    static constexpr const char* SETTINGS_VIBRATION = "_vibration";
    // Holds the number of a VolumeState; loading accepts 0 to 2 and assumes 2 when absent.
    static constexpr const char* SETTINGS_AUDIO = "_audio_settings";
    // Handed to the fade once per Update, without the frame time.
    static constexpr float FADE_STEP = 0.02f;

    BrioSoundManager();

    // Authored: the clips, found by their clip names.
    std::vector<engine::Ref<engine::AudioClip>> waveforms;
    // Authored: the sources of the outline effect's materials.
    engine::Material outlineMaskMaterialSource;
    engine::Material outlineFillMaterialSource;

    static BrioSoundManager* instance() { return _instance.get(); }
    static void Play(SoundClipId eventId, bool UIsound);
    // The id's name, or its number when the value has no name.
    static std::string SoundClipIdName(SoundClipId id);
    // The clip name of an id.
    static const char* ClipName(SoundClipId id);

    // The other overloads end here. Called directly, it uses whatever param1 and param2 still hold
    // from an earlier call.
    void play(SoundClipId eventId, bool UIsound);
    void play(const std::string& eventName, float p);
    void play(SoundClipId eventId, uint8_t p);
    // Converted to float, so values beyond 16777216 may be rounded. A bool argument selects the
    // first overload instead and sets no parameter.
    void play(SoundClipId eventId, int32_t p);
    void play(SoundClipId eventId, float p);
    void play(SoundClipId eventId, uint32_t p);
    void play(SoundClipId eventId, float p1, float p2);
    void playUISound(SoundClipId eventName, float p);
    // The parameters are kept with the entry, so sounds played in the meantime do not change them.
    void playInQueue(SoundClipId eventName, float seconds, float p1, float p2);

    void playLoop(SoundClipId eventId);
    // True makes playLoop hold back the new clip instead of starting it at once.
    bool stopLoop();

    // Takes precedence over the pool for the next sound whose clip is found, and for that one
    // alone.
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
    // Tests provision the channels and tables that creation leaves out.
    friend class BrioSoundManagerProbe;

    static constexpr const char* MUSIC = "happy_piano";
    static constexpr const char* SOUND_BUTTON_OUT1 = "button_out1";
    static constexpr const char* SOUND_BUTTON_OUT2 = "button_out2";
    static constexpr const char* SOUND_BUTTON_OUT3 = "button_out3";
    static constexpr const char* SOUND_BUTTON_OVER1 = "button_over1";
    static constexpr const char* SOUND_BUTTON_OVER2 = "button_over2";
    static constexpr const char* SOUND_BUTTON_OVER3 = "button_over3";
    static constexpr const char* BUTTON_CONFIRM = "button_confirm";
    static constexpr const char* BUTTON_CLICK1 = "button_1";
    static constexpr const char* BUTTON_CLICK2 = "button_2";
    static constexpr const char* BUTTON_CLICK3 = "button_3";
    static constexpr const char* BUTTON_DOWN1 = "button_down1";
    static constexpr const char* BUTTON_DOWN2 = "button_down2";
    static constexpr const char* BUTTON_DOWN3 = "button_down3";
    static constexpr const char* UI_SCROLL1 = "ui-scroll-001";
    static constexpr const char* UI_SCROLL2 = "ui-scroll-002";
    static constexpr const char* UI_SCROLL3 = "ui-scroll-003";
    static constexpr const char* POPUP = "popup";
    static constexpr const char* BLAST = "blast";
    static constexpr const char* CHECK = "check";
    // A clip name need not resemble its id, as here and for ERROR below.
    static constexpr const char* CROWD = "win";
    static constexpr const char* ERROR = "level_fail_01";
    static constexpr const char* EXPLOSION1 = "explosion1";
    static constexpr const char* EXPLOSION2 = "explosion2";
    static constexpr const char* EXPLOSION3 = "explosion3";
    static constexpr const char* EXPLOSION4 = "explosion4";
    static constexpr const char* EXPLOSION5 = "explosion5";
    static constexpr const char* MARIMBA_NOTE = "marimba_note";

    void initialise();
    void loadSoundVolume();
    void play(const std::string& eventName);
    static engine::AudioClip* GetAudioClip(const std::string& name);
    SoundClipId drawFromGroup(SoundClipId eventId);
    engine::AudioSource* playClip(SoundClipId eventName);
    void processSoundEvent(SoundClipId eventId, engine::AudioSource& channel);
    void playMusicClip();
    void playDueSounds();
    void fadeMusic();
    SoundManagerSteps::Music music();

    // Variants of the five group ids, from which drawFromGroup picks.
    SoundEventList<SoundClipId> buttom_releases;
    SoundEventList<SoundClipId> buttom_over;
    SoundEventList<SoundClipId> buttons;
    SoundEventList<SoundClipId> buttons_down;
    SoundEventList<SoundClipId> ui_scroll;
    static inline engine::Ref<BrioSoundManager> _instance;
    std::map<SoundClipId, engine::Ref<engine::AudioClip>> _clips;
    std::map<std::string, SoundClipId> _idsByName;
    static inline engine::RandomGenerator rng{engine::Random::SystemSeed()};
    VolumeState volume_state = VolumeState::MUSIC_AND_FX;
    // Off until loadSoundVolume reads the setting at creation, so vibrate does nothing before
    // that.
    bool _vibration = false;
    engine::Ref<engine::AudioSource> _preSource;
    engine::Ref<engine::AudioSource> loop;
    std::vector<engine::Ref<engine::AudioSource>> pool;
    // Slot used last; playClip moves it on before picking, modulo the pool size.
    int32_t pool_index = 0;
    float fx_volume = 1;
    float music_volume = 1;
    bool music_fading_out = false;
    bool music_play_clip_after_fadeout = false;
    float music_fading_vol = 1;
    engine::Ref<engine::AudioClip> music_clip;
    // Parameters of the latest call that set them, kept between plays.
    float param1 = 0;
    float param2 = 0;
    std::vector<ScheduledSound<SoundClipId>> queue;
    // processSoundEvent tests for the key alone and does not read the mapped bool. A group is
    // listed under its group id, not under its variants.
    std::map<SoundClipId, bool> param1VolumeList;
    std::map<SoundClipId, bool> param2VolumeList;
};

} // namespace tessel
