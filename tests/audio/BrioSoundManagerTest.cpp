/*
 * Checks the sound manager both as its creation leaves it, without channels or tables, and after a
 * probe has supplied them. Bare managers show which error lines each request ends in; provisioned
 * ones show which clip, pitch and volume reach the audio sources. The tests find those sources by
 * the order in which the probe adds them: the music channel first, then the 32 pool channels.
 * Creating a manager also claims a static slot, so a second one displaces the first.
 */
#include "audio/BrioSoundManager.h"

#include "AudioTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "support/TestApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

namespace tessel {

// Gives the manager what its creation leaves out in the game: channels as the other manager builds
// them, and both tables filled from `waveforms` by clip name.
class BrioSoundManagerProbe {
public:
    static void Provision(BrioSoundManager& m) {
        // Must be added before the pool, because the tests take the first audio source on the node
        // for the music channel.
        m.loop = &m.node().AddComponent<engine::AudioSource>();
        m.loop->SetLoop(true);
        for (int i = 0; i < 32; ++i) m.pool.emplace_back(&m.node().AddComponent<engine::AudioSource>());
        for (int32_t i = 0; i < BrioSoundManager::kSoundClipIdCount; ++i) {
            const auto id = static_cast<BrioSoundManager::SoundClipId>(i);
            // A name without a clip gets no entry in the clip table, but its id is still entered
            // in the name table below.
            if (auto* clip = BrioSoundManager::GetAudioClip(BrioSoundManager::ClipName(id)))
                m._clips[id] = clip;
            m._idsByName[BrioSoundManager::ClipName(id)] = id;
        }
        // Comes last so that the channels just created receive the volumes of the current state.
        m.setVolumeState(m.volume_state, false);
    }
    static float param2(const BrioSoundManager& m) { return m.param2; }
    static engine::AudioClip* GetAudioClip(const std::string& name) {
        return BrioSoundManager::GetAudioClip(name);
    }
};

} // namespace tessel

namespace {

using engine::AudioSource;
using tessel::BrioSoundManager;
using tessel::BrioSoundManagerProbe;
using tessel::VolumeState;
using Id = BrioSoundManager::SoundClipId;

class BrioSoundManagerTest : public ::testing::Test {
protected:
    BrioSoundManager& Create(const std::string& nodeName = "Brio") {
        return t.Root(nodeName).AddComponent<BrioSoundManager>();
    }

    // A clip for every clip name, as authored, then the channels and tables.
    BrioSoundManager& CreateProvisioned() {
        auto& graph = t.app().sceneGraph();
        // The clips go in while the node is still being built, as they would from an authored
        // scene. Provisioning waits until the build has ended, because it looks the clips up
        // through a static call that is not told which manager to use.
        graph.BeginBuild();
        auto& m = graph.CreateNode("Brio").AddComponent<BrioSoundManager>();
        for (int32_t i = 0; i < BrioSoundManager::kSoundClipIdCount; ++i)
            m.waveforms.push_back(
                &SilentClip(t.app().audio(), BrioSoundManager::ClipName(static_cast<Id>(i)), 10.0f));
        graph.EndBuild();
        BrioSoundManagerProbe::Provision(m);
        return m;
    }

    static std::vector<AudioSource*> Channels(const BrioSoundManager& m) {
        return m.node().GetComponents<AudioSource>();
    }
    static AudioSource& Music(const BrioSoundManager& m) { return *Channels(m)[0]; }
    // Entry 0 of the pool is the second audio source on the node, after the music channel.
    static AudioSource& Pool(const BrioSoundManager& m, int index) { return *Channels(m)[1 + index]; }

    TestApp t;
};

TEST_F(BrioSoundManagerTest, CreationClaimsTheSlotAndBuildsNoChannels) {
    auto& m = Create();
    EXPECT_EQ(BrioSoundManager::instance(), &m);
    // The manager renames its node, whatever name it was created with, and moves it to the
    // persistent scene.
    EXPECT_EQ(m.node().name(), "--AUDIO-MANAGER--");
    EXPECT_EQ(&m.node().scene(), &t.app().sceneGraph().persistentScene());
    EXPECT_TRUE(Channels(m).empty());
}

TEST_F(BrioSoundManagerTest, AsCreatedEveryRequestEndsInItsErrorLines) {
    auto& m = Create();
    m.play(Id::BLAST, false);
    m.play(Id::BUTTON_CLICK, false);
    m.playLoop(Id::MUSIC);
    EXPECT_FALSE(m.stopLoop());
    m.setVolumeState(VolumeState::ONLY_FX, true);
    t.Frames(3);
    const auto errors = t.log().Texts(engine::LogLevel::Error);
    // Two lines for each of the two sounds and one for the loop. Stopping a loop that never
    // started, changing the volume state and running frames add none.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors[0], "Unable to play sound BLAST");
    EXPECT_EQ(errors[1], "ERROR: [SoundManager] clip is NULL for id BLAST");
    // A group id names the variant it drew.
    EXPECT_THAT(errors[2], ::testing::MatchesRegex("Unable to play sound BUTTON_CLICK[123]"));
    // The text "Unable to play sound " is 21 characters long, so the rest is the variant that was
    // drawn, and both lines must name the same one.
    EXPECT_EQ(errors[3], "ERROR: [SoundManager] clip is NULL for id " + errors[2].substr(21));
    EXPECT_EQ(errors[4], "Unable to play loop MUSIC");
}

TEST_F(BrioSoundManagerTest, ANameOutsideTheNameTableIsReportedThenNothingPlays) {
    auto& m = Create();
    // The name table is empty as created, so even the name of a real clip is unknown. The request
    // ends there, with one line and no complaint about a missing clip.
    m.play(std::string("blast"), 1);
    EXPECT_THAT(t.log().Texts(engine::LogLevel::Error),
                ::testing::ElementsAre("ERROR: [SoundManagerX] Could not find event name blast"));
}

TEST_F(BrioSoundManagerTest, CreationReadsTheStoredSwitches) {
    struct Case {
        std::optional<int> vibration;
        std::optional<int> audio;
        bool on;
        VolumeState state;
    };
    // With nothing stored, vibration is on and both music and effects play. A stored vibration of
    // 3 counts as on, since only 0 is seen to turn it off, and the audio value 9, which fits no
    // state, falls back to music and effects.
    for (auto c : {Case{{}, {}, true, VolumeState::MUSIC_AND_FX}, Case{0, 1, false, VolumeState::ONLY_FX},
                   Case{3, 9, true, VolumeState::MUSIC_AND_FX}}) {
        TestApp fresh;
        // The settings must be written before the manager is added, since it reads them on
        // creation.
        if (c.vibration) fresh.app().settings().SetInt("_vibration", *c.vibration);
        if (c.audio) fresh.app().settings().SetInt("_audio_settings", *c.audio);
        auto& m = fresh.Root("Brio").AddComponent<BrioSoundManager>();
        EXPECT_EQ(m.getVibration(), c.on) << c.vibration.value_or(-1);
        EXPECT_EQ(m.getVolumeState(), c.state) << c.audio.value_or(-1);
    }
}

TEST_F(BrioSoundManagerTest, GroupDrawsNeverRepeatAndReachEveryVariant) {
    auto& m = CreateProvisioned();
    struct Case {
        Id requested;
        std::set<std::string> variants;
    };
    for (const auto& c : {Case{Id::BUTTON_CLICK, {"button_1", "button_2", "button_3"}},
                          Case{Id::SOUND_BUTTON_OUT, {"button_out1", "button_out2", "button_out3"}},
                          Case{Id::SOUND_BUTTON_OVER, {"button_over1", "button_over2", "button_over3"}},
                          Case{Id::BUTTON_DOWN, {"button_down1", "button_down2", "button_down3"}},
                          Case{Id::UI_SCROLL, {"ui-scroll-001", "ui-scroll-002", "ui-scroll-003"}}}) {
        // Empty at first, so the first draw has nothing to repeat.
        std::string previous;
        std::set<std::string> seen;
        for (int i = 0; i < 60; ++i) {
            m.play(c.requested, false);
            // 60 draws fill pool entries 1..31, 0, 1..28 in turn; read the one just used.
            const std::string drawn = Pool(m, (i + 1) % 32).clip()->name();
            EXPECT_TRUE(c.variants.contains(drawn)) << drawn;
            EXPECT_NE(drawn, previous);
            previous = drawn;
            seen.insert(drawn);
        }
        EXPECT_EQ(seen, c.variants);
        // Sixty draws and these four make 64, twice round the pool of 32, so the next group starts
        // at entry 1 again and the index above stays right.
        for (int i = 0; i < 4; ++i) m.play(Id::BLAST, false); // back to pool entry 1
    }
}

TEST_F(BrioSoundManagerTest, TheChainNoteTakesItsPitchFromTheFirstParameter) {
    auto& m = CreateProvisioned();
    m.play(Id::MARIMBA_NOTE, 3.0f);
    // The parameter counts semitones from 1: 3 is two semitones up, 2^(2/12) = 1.12246, and 1
    // gives 2^0 = 1.
    EXPECT_NEAR(Pool(m, 1).pitch(), 1.12246f, 1e-5f);
    // A second parameter that is left out is stored as 0; the 7 passed below is stored and leaves
    // the pitch alone.
    EXPECT_FLOAT_EQ(BrioSoundManagerProbe::param2(m), 0.0f);
    m.play(Id::MARIMBA_NOTE, 1.0f, 7.0f);
    EXPECT_NEAR(Pool(m, 2).pitch(), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(BrioSoundManagerProbe::param2(m), 7.0f);
    // Other ids always play at natural speed, whatever the parameters.
    m.play(Id::BLAST, 5.0f);
    EXPECT_FLOAT_EQ(Pool(m, 3).pitch(), 1.0f);
}

TEST_F(BrioSoundManagerTest, ANameInTheTablePlaysItsId) {
    auto& m = CreateProvisioned();
    m.play(std::string("blast"), 1);
    EXPECT_EQ(Pool(m, 1).clip()->name(), "blast");
    EXPECT_TRUE(t.log().Texts().empty());
}

TEST_F(BrioSoundManagerTest, VolumeStatesSilenceTheMusicUnlessBoth) {
    struct Case {
        VolumeState state;
        float fx;
        float music;
    };
    auto& m = CreateProvisioned();
    // Started once, before the states change, so each state has to act on the channel already in
    // use.
    m.playLoop(Id::MUSIC);
    for (auto c : {Case{VolumeState::MUSIC_AND_FX, 1, 0.5f}, Case{VolumeState::ONLY_FX, 1, 0},
                   Case{VolumeState::NO_SOUND, 0, 0}}) {
        m.setVolumeState(c.state, false);
        EXPECT_FLOAT_EQ(Music(m).volume(), c.music) << static_cast<int>(c.state);
        // Nothing has been played on this entry, so the volume must reach idle channels as well.
        EXPECT_FLOAT_EQ(Pool(m, 9).volume(), c.fx) << static_cast<int>(c.state);
    }
}

TEST_F(BrioSoundManagerTest, ClipsAreFoundByExactNameFirstInOrder) {
    auto& m = Create();
    auto& a = SilentClip(t.app().audio(), "blast", 1);
    auto& b = SilentClip(t.app().audio(), "blast", 1);
    // The first clip differs only in case and must be passed over. Of the two equal names the
    // earlier wins, and the shortened "blas" below finds nothing.
    m.waveforms = {&SilentClip(t.app().audio(), "Blast", 1), &a, &b};
    EXPECT_EQ(BrioSoundManagerProbe::GetAudioClip("blast"), &a);
    EXPECT_EQ(BrioSoundManagerProbe::GetAudioClip("blas"), nullptr);
}

TEST_F(BrioSoundManagerTest, ANewerManagerReplacesTheOlder) {
    auto& first = Create("one");
    auto& second = Create("two");
    // The newcomer wins here: the older manager's node is destroyed as soon as the second is
    // created, without waiting for a frame.
    EXPECT_TRUE(first.node().IsDestroyed());
    EXPECT_EQ(BrioSoundManager::instance(), &second);
}

} // namespace
