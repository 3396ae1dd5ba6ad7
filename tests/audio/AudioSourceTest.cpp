/*
 * Checks when audio sources play and stop, how the listener volume reaches the device, and how
 * clips are loaded, with the null device standing in for real output. Time is stepped by hand: a
 * test starts a silent clip of known length, runs a number of game frames and reads isPlaying,
 * leaving a few frames of margin around the expected end. The loading tests use real asset files
 * and compare clip pointers and log lines.
 */
#include "platform/audio/AudioSource.h"

#include "AudioTestSupport.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/NullAudioDevice.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace {

class NullDeviceSource : public ::testing::Test {
protected:
    engine::AudioSource& Source() { return _source; }
    engine::AudioClip& Clip(float seconds) { return SilentClip(t.app().audio(), "clip", seconds); }

    TestApp t;

private:
    // Must stay declared after t, because members are initialised in declaration order and this
    // one adds its component through t.
    engine::AudioSource& _source = t.Root("speaker").AddComponent<engine::AudioSource>();
};

TEST_F(NullDeviceSource, HeadlessApplicationsGetTheNullDevice) {
    EXPECT_STREQ(t.app().audio().name(), "null");
}

TEST_F(NullDeviceSource, PlaysForTheClipLengthDividedByThePitchOfGameTime) {
    struct Case {
        float pitch;
        int framesStillPlaying;
        int framesStopped;
    };
    // A 0.5 s clip: 30 frames at natural speed, 15 at double speed, 60 at half speed.
    for (auto c : {Case{1.0f, 27, 33}, Case{2.0f, 13, 17}, Case{0.5f, 57, 63}}) {
        // A new source per case, so neither pitch nor play position carries over from the case
        // before.
        auto& source = t.Root("one").AddComponent<engine::AudioSource>();
        source.SetClip(&Clip(0.5f));
        source.SetPitch(c.pitch);
        source.Play();
        t.Frames(c.framesStillPlaying);
        EXPECT_TRUE(source.isPlaying()) << c.pitch;
        t.Frames(c.framesStopped - c.framesStillPlaying);
        EXPECT_FALSE(source.isPlaying()) << c.pitch;
    }
}

// 15 frames use up 0.25 s of the clip. The other 0.25 s at half speed takes 0.5 s, or 30 frames,
// so the end is due at frame 45; the checks are at 42 and 48. Had the new pitch applied to the
// whole clip, it would still be playing at 48.
TEST_F(NullDeviceSource, APitchChangeWhilePlayingStretchesOnlyTheRest) {
    Source().SetClip(&Clip(0.5f));
    Source().Play();
    t.Frames(15); // half the clip at natural speed
    Source().SetPitch(0.5f);
    t.Frames(27); // the other half takes 30 frames now
    EXPECT_TRUE(Source().isPlaying());
    t.Frames(6);
    EXPECT_FALSE(Source().isPlaying());
}

TEST_F(NullDeviceSource, PlayRestartsFromTheBeginning) {
    Source().SetClip(&Clip(0.5f));
    Source().Play();
    t.Frames(20);
    Source().Play();
    // 40 frames have passed in total, more than the 30 of the clip, so it can only be playing if
    // the second Play began again at zero.
    t.Frames(20);
    EXPECT_TRUE(Source().isPlaying());
}

TEST_F(NullDeviceSource, LoopStopAndClipChange) {
    Source().SetClip(&Clip(0.1f));
    Source().SetLoop(true);
    Source().Play();
    // Ten times the 6 frames that the clip lasts.
    t.Frames(60);
    EXPECT_TRUE(Source().isPlaying());
    Source().Stop();
    EXPECT_FALSE(Source().isPlaying());

    Source().Play();
    // Looping is still on from above, so the clip could not have run out by itself; the stop must
    // come from SetClip.
    Source().SetClip(&Clip(0.1f));
    EXPECT_FALSE(Source().isPlaying()) << "a new clip cuts off the old one";
}

TEST_F(NullDeviceSource, WithoutAClipNothingPlays) {
    Source().Play();
    EXPECT_FALSE(Source().isPlaying());
}

TEST_F(NullDeviceSource, VolumeStaysInZeroToOnePanInMinusOneToOneAndPitchIsNeverNegative) {
    struct Case {
        float set;
        float volume;
        float pitch;
        float pan;
    };
    // One input goes to three setters with different ranges: -2 gives volume 0, pitch 0 and pan
    // -1, while 1.5 is cut to 1 for volume and pan but kept as a pitch.
    for (auto c : {Case{1.5f, 1.0f, 1.5f, 1.0f}, Case{-0.5f, 0.0f, 0.0f, -0.5f},
                   Case{0.25f, 0.25f, 0.25f, 0.25f}, Case{-2.0f, 0.0f, 0.0f, -1.0f}}) {
        Source().SetVolume(c.set);
        Source().SetPitch(c.set);
        Source().SetPan(c.set);
        EXPECT_FLOAT_EQ(Source().volume(), c.volume) << c.set;
        EXPECT_FLOAT_EQ(Source().pitch(), c.pitch) << c.set;
        EXPECT_FLOAT_EQ(Source().pan(), c.pan) << c.set;
    }
}

TEST(NullDeviceListener, AppliesItsVolumeWhileLiveAndFullVolumeAfter) {
    TestApp t;
    // A cast to a reference throws on a mismatch, so another device type fails the test here.
    auto& device = dynamic_cast<engine::NullAudioDevice&>(t.app().audio());
    auto& listener = t.Root("ears").AddComponent<engine::AudioListener>();
    listener.SetVolume(0.3f);
    EXPECT_FLOAT_EQ(device.listenerVolume(), 0.3f);
    listener.SetEnabled(false);
    EXPECT_FLOAT_EQ(device.listenerVolume(), 1.0f);
}

TEST(AudioClipLoading, AFileIsDecodedOncePerDevice) {
    TestApp t;
    auto* first = t.app().audio().LoadClip(AssetsDir() / "sounds" / "marimba_note.wav");
    // The extra "." makes the path text differ while the file is the same, so a lookup by the
    // unchanged path would give a second clip.
    auto* second = t.app().audio().LoadClip(AssetsDir() / "sounds" / "." / "marimba_note.wav");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->name(), "marimba_note");
    EXPECT_NEAR(first->length(), 0.6f, 0.01f);
}

TEST(AudioClipLoading, AnUnreadableFileIsLoggedByName) {
    TestApp t;
    EXPECT_EQ(t.app().audio().LoadClip("/nonexistent/missing.wav"), nullptr);
    EXPECT_TRUE(t.log().Contains("Could not load the sound /nonexistent/missing.wav"));
}

TEST(AudioClipLoading, FilesDecodedSideBySideGiveTheClipsOfOneLoadAfterAnother) {
    TestApp t;
    const auto sounds = AssetsDir() / "sounds";
    auto& audio = t.app().audio();
    // Loaded before the batch, so that the batch meets a clip the device already holds.
    auto* known = audio.LoadClip(sounds / "piece_pop.wav");
    const auto clips = audio.LoadClips({sounds / "marimba_note.wav", "/nonexistent/missing.wav",
                                        sounds / "piece_pop.wav", sounds / "." / "marimba_note.wav",
                                        "/nonexistent/missing.wav", sounds / "blast.wav"});
    // Results stand at the index of their request, and a failed file leaves a null in its place
    // instead of shortening the list.
    ASSERT_EQ(clips.size(), 6u);
    ASSERT_NE(clips[0], nullptr);
    EXPECT_EQ(clips[0]->name(), "marimba_note");
    EXPECT_NEAR(clips[0]->length(), 0.6f, 0.01f);
    EXPECT_EQ(clips[1], nullptr);
    EXPECT_EQ(clips[2], known) << "a file loaded before is not decoded again";
    EXPECT_EQ(clips[3], clips[0]) << "one file named twice is one clip";
    EXPECT_EQ(clips[4], nullptr);
    ASSERT_NE(clips[5], nullptr);
    EXPECT_EQ(clips[5]->name(), "blast");
    EXPECT_EQ(audio.LoadClip(sounds / "blast.wav"), clips[5]);
    // The missing file is requested twice in the batch but must be reported once.
    int told = 0;
    for (const auto& line : t.log().lines())
        told += line.text.starts_with("Could not load the sound /nonexistent/missing.wav:") ? 1 : 0;
    EXPECT_EQ(told, 1);
}

} // namespace
