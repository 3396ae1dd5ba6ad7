/*
 * Tests the sound manager on the null device: effects, music, volume states, stored settings and
 * its lifetime as a single instance. Effects rotate through a pool of 32 audio sources, while
 * music has a looping source of its own and fades out over game frames before a new track starts.
 * The tests find these sources as components of the manager's node and read clip, volume, pitch
 * and pan from them. Since the pool turns by one entry per effect, the expected entry number
 * follows from how many effects a test has played.
 */
#include "audio/SoundManager.h"

#include "AudioTestSupport.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "support/TestApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace {

using engine::AudioSource;
using tessel::SoundClipEntry;
using tessel::SoundClipId;
using tessel::SoundManager;
using tessel::VolumeState;

// Supplies an app, silent clips and a manager with a chosen table, plus access to the manager's
// channels. Tests have to create the manager themselves, so settings can be stored before it
// wakes.
class SoundManagerTest : public ::testing::Test {
protected:
    engine::AudioClip& Clip(const std::string& name, float seconds = 1.0f) {
        return SilentClip(t.app().audio(), name, seconds);
    }

    // As the content code does: the table is in place before the manager wakes.
    SoundManager& Create(std::vector<SoundClipEntry> table, const std::string& nodeName = "Sound") {
        auto& graph = t.app().sceneGraph();
        // Between BeginBuild and EndBuild the new component does not wake yet, which leaves room
        // to fill _soundList.
        graph.BeginBuild();
        auto& manager = graph.CreateNode(nodeName).AddComponent<SoundManager>();
        manager._soundList = std::move(table);
        graph.EndBuild();
        return manager;
    }

    // A table with a long clip per id, named after the id.
    SoundManager& CreateWithEveryId() {
        std::vector<SoundClipEntry> table;
        for (int32_t i = 0; i < tessel::kSoundClipIdCount; ++i) {
            const auto id = static_cast<SoundClipId>(i);
            // 10 s is 600 frames, longer than these tests run, so a channel that has started stays
            // busy.
            table.push_back({id, &Clip(tessel::SoundClipIdName(id), 10.0f)});
        }
        return Create(std::move(table));
    }

    // The channels in the order they were added: the music channel, then pool entries 0 to 31.
    static std::vector<AudioSource*> Channels(const SoundManager& m) {
        // The helpers below rely on this order: index 0 is music and pool entry n is at n + 1, so
        // entry 31 is the last of the 33.
        return m.node().GetComponents<AudioSource>();
    }
    static AudioSource& Music(const SoundManager& m) { return *Channels(m)[0]; }
    static AudioSource& Pool(const SoundManager& m, int index) { return *Channels(m)[1 + index]; }
    // Gives a readable name even when no clip is set, so a failed comparison prints "(none)"
    // instead of following a null pointer.
    static std::string ClipOf(const AudioSource& s) { return s.clip() ? s.clip()->name() : "(none)"; }

    TestApp t;
};

// The node is created as "Sound" in the current scene; waking renames it, moves it to the
// persistent scene and adds 1 music and 32 pool channels.
TEST_F(SoundManagerTest, CreationRegistersKeepsAliveRenamesAndBuildsThirtyThreeChannels) {
    auto& m = CreateWithEveryId();
    EXPECT_EQ(SoundManager::instance(), &m);
    EXPECT_EQ(m.node().name(), "--AUDIO-MANAGER--");
    EXPECT_EQ(&m.node().scene(), &t.app().sceneGraph().persistentScene());
    const auto channels = Channels(m);
    ASSERT_EQ(channels.size(), 33u);
    EXPECT_TRUE(channels[0]->loop());
    for (size_t i = 1; i < channels.size(); ++i) EXPECT_FALSE(channels[i]->loop());
}

// The pool index moves on before it is used, so the first effect lands on entry 1. The next 30
// fill entries 2 to 31, and the 32nd wraps round to entry 0.
TEST_F(SoundManagerTest, EffectsUseThePoolInTurnStartingAtEntryOne) {
    auto& m = CreateWithEveryId();
    m.play(SoundClipId::BLAST, 0, false);
    EXPECT_TRUE(Pool(m, 1).isPlaying());
    EXPECT_FALSE(Pool(m, 0).isPlaying());
    for (int i = 0; i < 30; ++i) m.play(SoundClipId::BLAST, 0, false);
    EXPECT_FALSE(Pool(m, 0).isPlaying());
    m.play(SoundClipId::CHECK, 0, false); // the 32nd
    EXPECT_EQ(ClipOf(Pool(m, 0)), "CHECK");
}

// 32 effects occupy entries 1 to 31 and then 0, so number 33 is back at entry 1. A busy channel is
// not skipped: its clip is cut off and replaced.
TEST_F(SoundManagerTest, TheThirtyThirdEffectRestartsTheChannelOfTheFirstWithItsOwnClip) {
    auto& m = CreateWithEveryId();
    for (int i = 0; i < 32; ++i) m.play(SoundClipId::BLAST, 0, false);
    m.play(SoundClipId::POPUP, 0, false);
    EXPECT_EQ(ClipOf(Pool(m, 1)), "POPUP");
    EXPECT_TRUE(Pool(m, 1).isPlaying());
    EXPECT_EQ(ClipOf(Pool(m, 2)), "BLAST");
}

TEST_F(SoundManagerTest, APreSourceServesExactlyTheNextEffectWithoutAdvancingThePool) {
    auto& m = CreateWithEveryId();
    auto& own = t.Root("popup").AddComponent<AudioSource>();
    m.setPreSource(own);
    m.play(SoundClipId::POPUP, 0, false);
    EXPECT_EQ(ClipOf(own), "POPUP");
    EXPECT_TRUE(own.isPlaying());
    // The whole pool is idle, so the source handed in was used instead of a pool channel and not
    // in addition to one.
    for (int i = 0; i < 32; ++i) EXPECT_FALSE(Pool(m, i).isPlaying());

    m.play(SoundClipId::BLAST, 0, false);
    EXPECT_EQ(ClipOf(own), "POPUP");
    // Entry 1 and not 2: the effect on the handed-in source did not count as a turn of the pool.
    EXPECT_EQ(ClipOf(Pool(m, 1)), "BLAST");
}

TEST_F(SoundManagerTest, ADestroyedPreSourceIsPassedOver) {
    auto& m = CreateWithEveryId();
    auto& own = t.Root("popup").AddComponent<AudioSource>();
    m.setPreSource(own);
    // The manager still holds the source it was given, so it has to notice the destruction by
    // itself and fall back to the pool.
    own.node().Destroy();
    m.play(SoundClipId::POPUP, 0, false);
    EXPECT_EQ(ClipOf(Pool(m, 1)), "POPUP");
}

TEST_F(SoundManagerTest, PitchValuesAreSemitonesOfTheSlightlyFlatStep) {
    auto& m = CreateWithEveryId();
    struct Case {
        float pitch;
        float factor;
    };
    // Pitch 1 is natural speed and each step multiplies by about 1.05946, so the factor is that
    // number to the power of pitch - 1. Pitch 5 is four steps up, 1.25991; pitch 0 is one step
    // down, 0.94388, and does not mean unchanged.
    int entry = 1;
    for (auto c : {Case{1, 1.0f}, Case{0, 0.94388f}, Case{5, 1.25991f}, Case{3, 1.12246f}}) {
        m.play(SoundClipId::MARIMBA_NOTE, c.pitch, false);
        EXPECT_NEAR(Pool(m, entry++).pitch(), c.factor, 1e-5f) << c.pitch;
    }
}

TEST_F(SoundManagerTest, PositionedEffectsPanByWhereTheyShowOnScreenAndOthersPlayCentred) {
    auto& m = CreateWithEveryId();
    m.playAt(SoundClipId::UI_SCROLL, 0, {-300, 0, 0}); // no camera yet: nowhere to place it
    EXPECT_FLOAT_EQ(Pool(m, 1).pan(), 0.0f);

    auto& camera = t.Root("Camera").AddComponent<engine::Camera>();
    // The distance from the centre of the view to its side edge. Pan grows in proportion to x over
    // this width, scaled by STEREO_SPREAD, and stops at the edge: x = 3 * halfWidth pans no
    // further than halfWidth would.
    const float halfWidth = camera.orthographicSize * camera.aspect();
    struct Case {
        float x;
        float pan;
    };
    const float spread = SoundManager::STEREO_SPREAD;
    int entry = 2;
    for (auto c : {Case{-halfWidth, -spread}, Case{0, 0}, Case{halfWidth / 2, spread / 2},
                   Case{3 * halfWidth, spread}}) {
        m.playAt(SoundClipId::UI_SCROLL, 0, {c.x, 100, 0});
        EXPECT_NEAR(Pool(m, entry++).pan(), c.pan, 1e-5f) << c.x;
    }
    for (int i = entry; i < 32; ++i) m.playAt(SoundClipId::UI_SCROLL, 0, {-halfWidth, 0, 0});
    m.play(SoundClipId::BLAST, 0, false); // back on a channel that was panned left
    EXPECT_EQ(ClipOf(Pool(m, 0)), "BLAST");
    EXPECT_FLOAT_EQ(Pool(m, 0).pan(), 0.0f);
}

TEST_F(SoundManagerTest, AHigherNoteEndsSoonerOnTheSilentDevice) {
    auto& m = Create({{SoundClipId::MARIMBA_NOTE, &Clip("note", 0.6f)}});
    m.play(SoundClipId::MARIMBA_NOTE, 1, false);
    m.play(SoundClipId::MARIMBA_NOTE, 5, false);
    // The natural note lasts 0.6 s and the higher one 0.6 / 1.25991 = 0.476 s. Running for about
    // 0.526 s ends between the two.
    t.RunFor(0.6 / 1.25991 + 0.05);
    EXPECT_TRUE(Pool(m, 1).isPlaying());
    EXPECT_FALSE(Pool(m, 2).isPlaying());
}

TEST_F(SoundManagerTest, EachVolumeStateSetsEveryChannelAndTheEffectsPlayedAfter) {
    struct Case {
        VolumeState state;
        float fx;
        float music;
    };
    auto& m = CreateWithEveryId();
    m.playLoop(SoundClipId::MUSIC);
    int entry = 1;
    // ONLY_FX turns the music down to 0.2 instead of off. A state outside the enum, here 5,
    // silences everything.
    for (auto c : {Case{VolumeState::NO_SOUND, 0, 0}, Case{VolumeState::ONLY_FX, 1, 0.2f},
                   Case{VolumeState::MUSIC_AND_FX, 1, 1}, Case{static_cast<VolumeState>(5), 0, 0}}) {
        m.setVolumeState(c.state, false);
        EXPECT_FLOAT_EQ(Music(m).volume(), c.music) << static_cast<int>(c.state);
        // Entry 20 has played nothing, so this shows that a state change reaches idle channels
        // too.
        EXPECT_FLOAT_EQ(Pool(m, 20).volume(), c.fx) << static_cast<int>(c.state);
        m.play(SoundClipId::BLAST, 0, false);
        EXPECT_FLOAT_EQ(Pool(m, entry++).volume(), c.fx) << static_cast<int>(c.state);
    }
}

TEST_F(SoundManagerTest, OnlyEffectsWithoutSavingKeepsMusicAudibleAndTheStoreUntouched) {
    auto& m = CreateWithEveryId();
    m.playLoop(SoundClipId::MUSIC);
    m.play(SoundClipId::BLAST, 0, false);
    m.setVolumeState(VolumeState::ONLY_FX, false);
    EXPECT_FLOAT_EQ(Music(m).volume(), 0.2f);
    EXPECT_FLOAT_EQ(Pool(m, 1).volume(), 1.0f);
    // Neither creating the manager nor changing the state with `false` may write the key; only the
    // call with `true` below does.
    EXPECT_FALSE(t.app().settings().HasKey("_audio_settings"));
    m.play(SoundClipId::CHECK, 0, false);
    EXPECT_FLOAT_EQ(Pool(m, 2).volume(), 1.0f);

    m.setVolumeState(VolumeState::NO_SOUND, true);
    EXPECT_EQ(t.app().settings().GetInt("_audio_settings", -1), 0);
    m.play(SoundClipId::CHECK, 0, false);
    EXPECT_FLOAT_EQ(Pool(m, 3).volume(), 0.0f);
}

TEST(SoundManagerSettings, StoredSettingsAreReadAtCreationAndNeverWrittenBack) {
    struct Case {
        std::optional<int> audio;
        std::optional<int> vibration;
        VolumeState state;
        bool vibrationOn;
    };
    // A missing audio setting and one out of range, such as 7 or -1, both mean MUSIC_AND_FX. That
    // differs from setVolumeState, where an unknown state is silent. For vibration a missing value
    // or any of the nonzero ones here counts as on.
    for (auto c : {Case{{}, {}, VolumeState::MUSIC_AND_FX, true}, Case{1, 0, VolumeState::ONLY_FX, false},
                   Case{0, 2, VolumeState::NO_SOUND, true}, Case{7, 1, VolumeState::MUSIC_AND_FX, true},
                   Case{-1, {}, VolumeState::MUSIC_AND_FX, true}}) {
        TestApp t;
        auto& settings = t.app().settings();
        // The settings must be stored before the component is added, because the manager reads
        // them as it wakes.
        if (c.audio) settings.SetInt("_audio_settings", *c.audio);
        if (c.vibration) settings.SetInt("_vibration", *c.vibration);
        auto& m = t.Root("Sound").AddComponent<SoundManager>();
        EXPECT_EQ(m.getVolumeState(), c.state) << c.audio.value_or(-100);
        EXPECT_EQ(m.getVibration(), c.vibrationOn) << c.vibration.value_or(-100);
        EXPECT_EQ(settings.HasKey("_audio_settings"), c.audio.has_value());
        // -100 appears in none of the cases, so it stands for "not stored". A replaced value such
        // as 7 must still be 7 in the store afterwards.
        EXPECT_EQ(settings.GetInt("_audio_settings", -100), c.audio.value_or(-100));
    }
}

TEST_F(SoundManagerTest, TheVibrationSwitchIsStored) {
    auto& m = CreateWithEveryId();
    m.setVibration(false);
    EXPECT_FALSE(m.getVibration());
    EXPECT_EQ(t.app().settings().GetInt("_vibration", -1), 0);
    m.setVibration(true);
    EXPECT_EQ(t.app().settings().GetInt("_vibration", -1), 1);
}

TEST_F(SoundManagerTest, AnIdMissingFromTheTableWritesTwoErrorLinesAndUsesNoChannel) {
    auto& m = Create({{SoundClipId::CHECK, &Clip("CHECK")}});
    m.play(SoundClipId::BLAST, 0, false);
    // 40 has no name in the enum, so the log shows the number instead.
    m.play(static_cast<SoundClipId>(40), 0, false);
    EXPECT_THAT(t.log().Texts(engine::LogLevel::Error),
                ::testing::ElementsAre(
                    "Unable to play sound BLAST", "ERROR: [SoundManager] clip is NULL for id BLAST",
                    "Unable to play sound 40", "ERROR: [SoundManager] clip is NULL for id 40"));
    m.play(SoundClipId::CHECK, 0, false);
    // Entry 1 is still the next one, so the two failed calls did not turn the pool.
    EXPECT_EQ(ClipOf(Pool(m, 1)), "CHECK");
}

TEST_F(SoundManagerTest, ARowWithAnEmptyClipPlaysSilenceAndLogsNothing) {
    // The row exists but its clip is empty, as after a file that could not be decoded. Unlike an
    // id without a row, this is no error for an effect.
    auto& m = Create({{SoundClipId::POPUP, {}}});
    m.play(SoundClipId::POPUP, 0, false);
    EXPECT_TRUE(t.log().Texts().empty());
    EXPECT_FALSE(Pool(m, 1).isPlaying());
    EXPECT_FALSE(Pool(m, 1).clip());
}

TEST_F(SoundManagerTest, TheLaterOfTwoRowsWithTheSameIdWins) {
    auto& m = Create({{SoundClipId::BLAST, &Clip("first")}, {SoundClipId::BLAST, &Clip("second")}});
    m.play(SoundClipId::BLAST, 0, false);
    EXPECT_EQ(ClipOf(Pool(m, 1)), "second");
}

TEST_F(SoundManagerTest, TheStaticPlayReachesTheRegisteredManager) {
    auto& m = CreateWithEveryId();
    SoundManager::Play(SoundClipId::UI_SCROLL, 0, false);
    m.playUISound(SoundClipId::POPUP, 0);
    EXPECT_EQ(ClipOf(Pool(m, 1)), "UI_SCROLL");
    EXPECT_EQ(ClipOf(Pool(m, 2)), "POPUP");
    // The parameter overloads play at natural speed.
    m.play(SoundClipId::MARIMBA_NOTE, 9);
    m.play(SoundClipId::MARIMBA_NOTE, 2.5f, 1.0f);
    // 0.94388 is the factor of pitch 0, so neither 9 nor 2.5 was taken as a pitch.
    EXPECT_NEAR(Pool(m, 3).pitch(), 0.94388f, 1e-5f);
    EXPECT_NEAR(Pool(m, 4).pitch(), 0.94388f, 1e-5f);
}

TEST(SoundManagerWithoutInstance, StaticCallsDoNothing) {
    TestApp t;
    // The registration is static and outlives a single test, so a manager from an earlier test
    // must have removed itself by now.
    ASSERT_EQ(SoundManager::instance(), nullptr);
    SoundManager::Play(SoundClipId::BLAST, 0, false);
    EXPECT_TRUE(t.log().Texts().empty());
}

TEST_F(SoundManagerTest, PlayRandomDrawsFromTheSharedGenerator) {
    auto& m = CreateWithEveryId();
    const std::vector<SoundClipId> ids{SoundClipId::EXPLOSION1, SoundClipId::EXPLOSION2,
                                       SoundClipId::EXPLOSION3, SoundClipId::EXPLOSION4,
                                       SoundClipId::EXPLOSION5};
    // Seeded after the manager exists, so random numbers drawn during creation do not matter. The
    // second generator has the same seed and repeats the sequence, which only matches if
    // playRandom draws exactly one number per call. Range leaves out its upper end, so 0 to 5
    // gives the indices 0 to 4.
    engine::Random::InitState(12);
    engine::RandomGenerator expected;
    expected.Seed(12);
    for (int entry = 1; entry <= 10; ++entry) {
        m.playRandom(ids);
        EXPECT_EQ(ClipOf(Pool(m, entry)),
                  tessel::SoundClipIdName(ids[static_cast<size_t>(expected.Range(0, 5))]));
    }
}

TEST_F(SoundManagerTest, DelayedEffectsPlayInQueueOrderOnceTheirTimeRunsOut) {
    auto& m = CreateWithEveryId();
    // One frame is about 0.0167 s: it covers the 0.01 s of CHECK but leaves 0.0133 s of the two
    // 0.03 s delays, which run out on the second frame. CHECK therefore overtakes BLAST although
    // it was queued later.
    m.playInQueue(SoundClipId::BLAST, 0.03f, 0, 0);
    m.playInQueue(SoundClipId::CHECK, 0.01f, 0, 0);
    m.playInQueue(SoundClipId::POPUP, 0.03f, 0, 0);
    t.Frames(1); // 1/60 s
    EXPECT_EQ(ClipOf(Pool(m, 1)), "CHECK");
    EXPECT_FALSE(Pool(m, 2).isPlaying());
    t.Frames(1); // both others are due in the same frame, and play in the order they were queued
    EXPECT_EQ(ClipOf(Pool(m, 2)), "BLAST");
    EXPECT_EQ(ClipOf(Pool(m, 3)), "POPUP");
    // A few more frames show that a played entry has left the queue and does not sound again.
    t.Frames(5);
    EXPECT_FALSE(Pool(m, 4).isPlaying());
}

// Starts each music test with three tracks of 100 s, far longer than the fades, so a track that
// stops was stopped by the manager. POPUP has a row with an empty clip and BLAST has no row, for
// the two ways a request can fail.
class SoundManagerMusic : public SoundManagerTest {
protected:
    void SetUp() override {
        manager = &Create({{SoundClipId::MUSIC, &Clip("first", 100)},
                           {SoundClipId::CROWD, &Clip("second", 100)},
                           {SoundClipId::ERROR, &Clip("third", 100)},
                           {SoundClipId::POPUP, {}}});
    }
    SoundManager& m() { return *manager; }
    AudioSource& music() { return Music(*manager); }

    // Not owned: the component belongs to the scene graph of t. It is set in SetUp, once t has
    // been constructed.
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerMusic, StartsAtOnceWhileNothingPlays) {
    m().playLoop(SoundClipId::MUSIC);
    EXPECT_EQ(ClipOf(music()), "first");
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);
}

TEST_F(SoundManagerMusic, ANewTrackWaitsForTheOldOneToFadeOverFiftyOneFrames) {
    m().playLoop(SoundClipId::MUSIC);
    t.Frames(3);
    m().playLoop(SoundClipId::CROWD);
    t.Frames(1);
    // The fade takes 0.02 off the level per frame, starting with the first frame after the
    // request.
    EXPECT_NEAR(music().volume(), 0.98f, 1e-6f);
    t.Frames(49);
    EXPECT_EQ(ClipOf(music()), "first");
    EXPECT_GT(music().volume(), 0.0f);
    // With 32-bit steps of 0.02 the level reaches 0 on the 51st frame, not the 50th.
    t.Frames(1);
    EXPECT_EQ(ClipOf(music()), "second");
    EXPECT_TRUE(music().isPlaying());
    // The new track starts at full level at once; only the old one is faded.
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);
}

TEST_F(SoundManagerMusic, OnlyTheLastTrackRequestedDuringAFadeStarts) {
    m().playLoop(SoundClipId::MUSIC);
    m().playLoop(SoundClipId::CROWD);
    t.Frames(20);
    // The request comes 20 frames into the fade. It replaces the waiting track without starting
    // the fade again, so the change still falls on frame 51 counted from the first request.
    m().playLoop(SoundClipId::ERROR);
    t.Frames(30);
    EXPECT_EQ(ClipOf(music()), "first");
    t.Frames(1);
    EXPECT_EQ(ClipOf(music()), "third");
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundManagerMusic, StopDuringAFadeCancelsThePendingTrackAndEndsInSilence) {
    m().playLoop(SoundClipId::MUSIC);
    m().playLoop(SoundClipId::CROWD);
    t.Frames(10);
    // True means that music was playing. The fade already under way continues from its level, so
    // silence comes on frame 51 of that fade, not 51 frames after the stop.
    EXPECT_TRUE(m().stopLoop());
    t.Frames(40);
    EXPECT_TRUE(music().isPlaying());
    t.Frames(1);
    EXPECT_FALSE(music().isPlaying());
    // Stopping leaves the old clip on the channel, which shows that the waiting track was never
    // put there.
    EXPECT_EQ(ClipOf(music()), "first");
    t.Frames(10);
    EXPECT_FALSE(music().isPlaying());
}

TEST_F(SoundManagerMusic, StopWhileSilentReportsFalseAndDoesNotFade) {
    // Had this call begun a fade although nothing was playing, it would lower the track started
    // later.
    EXPECT_FALSE(m().stopLoop());
    m().playLoop(SoundClipId::MUSIC);
    EXPECT_TRUE(m().stopLoop());
    t.Frames(60);
    EXPECT_FALSE(m().stopLoop());
    m().playLoop(SoundClipId::CROWD);
    t.Frames(10);
    // Ten frames of a leftover fade would have brought the level down to 0.8.
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);
}

TEST_F(SoundManagerMusic, AFadeAfterACompletedOneStartsAgainFromFullLevel) {
    m().playLoop(SoundClipId::MUSIC);
    m().stopLoop();
    // Lets the first fade run to its end. CROWD then starts at once because the channel is silent,
    // and ERROR begins the second fade. If the level were not reset in between, that fade would
    // not begin at 0.98.
    t.Frames(51);
    m().playLoop(SoundClipId::CROWD);
    m().playLoop(SoundClipId::ERROR);
    t.Frames(1);
    EXPECT_NEAR(music().volume(), 0.98f, 1e-6f);
}

TEST_F(SoundManagerMusic, MissingOrEmptyMusicLeavesTheCurrentTrackPlaying) {
    m().playLoop(SoundClipId::MUSIC);
    // Both requests are turned down before a fade begins. An id without a row and a row with an
    // empty clip give different messages, and the empty clip is logged here although it is not for
    // effects.
    m().playLoop(SoundClipId::BLAST);
    m().playLoop(SoundClipId::POPUP);
    EXPECT_THAT(t.log().Texts(engine::LogLevel::Error),
                ::testing::ElementsAre("Unable to play loop BLAST",
                                       "ERROR: [SoundManager] Music clip is NULL for id POPUP"));
    // Longer than the 51 frames of a fade, so one begun by mistake would have ended the track by
    // now.
    t.Frames(60);
    EXPECT_EQ(ClipOf(music()), "first");
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);
}

TEST_F(SoundManagerMusic, OnlyEffectsLowersTheMusicAtOnceAlsoAfterAFade) {
    m().playLoop(SoundClipId::MUSIC);
    m().playLoop(SoundClipId::CROWD);
    t.Frames(10);
    m().setVolumeState(VolumeState::ONLY_FX, false);
    // The level is 0.8 after ten frames, but the state change sets the plain 0.2 and not 0.8 *
    // 0.2. The next fade step multiplies the two again: 0.78 * 0.2 = 0.156.
    EXPECT_FLOAT_EQ(music().volume(), 0.2f);
    t.Frames(1);
    EXPECT_NEAR(music().volume(), 0.78f * 0.2f, 1e-5f);
    // 10 + 1 + 40 makes 51 frames, so the second track has just started, at the volume of ONLY_FX
    // and not at 1.
    t.Frames(40);
    EXPECT_EQ(ClipOf(music()), "second");
    EXPECT_FLOAT_EQ(music().volume(), 0.2f);
}

TEST_F(SoundManagerTest, ANewerManagerDestroysTheOlderAndRereadsTheSettings) {
    auto& first = CreateWithEveryId();
    first.playLoop(SoundClipId::MUSIC);
    // Written to the store directly, behind the first manager's back, so only a manager that reads
    // the settings on waking can know of it.
    t.app().settings().SetInt("_audio_settings", 0);
    auto& second = Create({{SoundClipId::MUSIC, &Clip("other")}}, "Sound2");
    // The mark is set at once, but the node is only gone from the scene after a frame. `first` is
    // therefore read before t.Frames(1) and not after it.
    EXPECT_TRUE(first.node().IsDestroyed());
    EXPECT_EQ(SoundManager::instance(), &second);
    EXPECT_EQ(second.getVolumeState(), VolumeState::NO_SOUND);
    EXPECT_EQ(second.node().name(), "--AUDIO-MANAGER--");
    t.Frames(1);
    const auto& roots = t.app().sceneGraph().persistentScene().roots();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0].get(), &second.node());
}

TEST_F(SoundManagerTest, TheManagerOutlivesASceneLoad) {
    auto& m = CreateWithEveryId();
    m.playLoop(SoundClipId::MUSIC);
    // The manager's node lives in the persistent scene, which a scene change leaves alone, so the
    // music plays on without a break.
    t.app().sceneGraph().ReplaceScene({"Next", 1, nullptr});
    t.Frames(1);
    EXPECT_EQ(SoundManager::instance(), &m);
    EXPECT_TRUE(Music(m).isPlaying());
}

} // namespace
