/*
 * Checks how vibration and haptic requests travel from the sound managers and the static calls to
 * the device behind the application, and how a timed pattern turns into on steps. Each fixture
 * test gets a fresh application, sends requests and reads them back from the recorder in the order
 * they came, so a switch has to be set before the request it governs. The tests outside the
 * fixture build what they need themselves: an application that is already gone, the SDL controller
 * device, or a pattern fed with made-up times.
 */
#include "feedback/Vibration.h"

#include "audio/BrioSoundManager.h"
#include "audio/SoundManager.h"
#include "feedback/HapticsWrapper.h"
#include "platform/vibration/RecordingVibrator.h"
#include "platform/vibration/SdlRumbleVibrator.h"
#include "platform/vibration/VibrationPattern.h"
#include "support/TestApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::RecordingVibrator;
using tessel::BrioSoundManager;
using tessel::HapticsWrapper;
using ::testing::ElementsAre;

class Pulses : public ::testing::Test {
protected:
    // The cast to a reference throws std::bad_cast when the application holds another kind of
    // vibrator, so a wrong setup fails the test at once.
    RecordingVibrator& recorder() { return dynamic_cast<RecordingVibrator&>(t.app().vibrator()); }

    TestApp t;
};

TEST_F(Pulses, TheBoardsManagerVibratesFiftyMillisecondsPerCallWhileItsSwitchIsOn) {
    auto& brio = t.Root("Brio").AddComponent<BrioSoundManager>();
    for (int i = 0; i < 4; ++i) brio.vibrate();
    EXPECT_THAT(recorder().Durations(), ElementsAre(50, 50, 50, 50));

    // Without this the four pulses above would still be listed and the emptiness check below would
    // fail.
    recorder().Clear();
    brio.setVibration(false);
    brio.vibrate();
    EXPECT_TRUE(recorder().requests().empty());
    EXPECT_TRUE(t.log().Texts().empty());
}

TEST_F(Pulses, TheStoredSwitchOffSilencesTheBoardFromTheStart) {
    // Stored before the component is added, so the value is in place however early the manager
    // reads it.
    t.app().settings().SetInt("_vibration", 0);
    auto& brio = t.Root("Brio").AddComponent<BrioSoundManager>();
    brio.vibrate();
    EXPECT_TRUE(recorder().requests().empty());
    brio.setVibration(true);
    brio.vibrate();
    EXPECT_THAT(recorder().Durations(), ElementsAre(50));
}

TEST_F(Pulses, EachManagerFollowsItsOwnSwitch) {
    auto& brio = t.Root("Brio").AddComponent<BrioSoundManager>();
    auto& sound = t.Root("Sound").AddComponent<tessel::SoundManager>();
    // Off comes first and on second: a switch shared by both managers would end up on and let two
    // pulses through instead of one.
    brio.setVibration(false);
    sound.setVibration(true);
    sound.vibrate();
    brio.vibrate();
    EXPECT_THAT(recorder().Durations(), ElementsAre(50));
}

TEST_F(Pulses, ThePlugInPassesEveryOperationToTheDevice) {
    t.Root("Brio").AddComponent<BrioSoundManager>();
    tessel::Vibration::Vibrate(120);
    tessel::Vibration::Vibrate({0, 30, 20, 30}, 2);
    tessel::Vibration::Cancel();
    tessel::Vibration::Vibrate();
    const auto& r = recorder().requests();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].kind, RecordingVibrator::Kind::Duration);
    EXPECT_EQ(r[0].milliseconds, 120);
    EXPECT_EQ(r[1].kind, RecordingVibrator::Kind::Pattern);
    EXPECT_THAT(r[1].timings, ElementsAre(0, 30, 20, 30));
    EXPECT_EQ(r[1].repeat, 2);
    EXPECT_EQ(r[2].kind, RecordingVibrator::Kind::Cancel);
    EXPECT_EQ(r[3].kind, RecordingVibrator::Kind::Default);
    EXPECT_TRUE(tessel::Vibration::HasVibrator());
    recorder().SetPresent(false);
    EXPECT_FALSE(tessel::Vibration::HasVibrator());
}

TEST_F(Pulses, TheRecorderKeepsOnlyTheLatestRequests) {
    constexpr size_t kept = RecordingVibrator::kKept;
    for (size_t i = 1; i <= kept + 6; ++i) recorder().Vibrate(static_cast<int64_t>(i));
    const auto& r = recorder().requests();
    ASSERT_EQ(r.size(), kept);
    EXPECT_EQ(r.front().milliseconds, 7) << "the oldest go first";
    EXPECT_EQ(r.back().milliseconds, static_cast<int64_t>(kept + 6));
}

// A plain TEST, because the fixture would keep its own application alive. The inner scope destroys
// this one before the static calls run, so a device pointer kept past that point would dangle.
TEST(VibrationWithoutDevice, DoesNothingOnceTheApplicationIsGone) {
    {
        TestApp t;
        t.Root("Brio").AddComponent<BrioSoundManager>();
    }
    tessel::Vibration::Vibrate(50);
    EXPECT_FALSE(tessel::Vibration::HasVibrator());
    EXPECT_EQ(tessel::Vibration::device(), nullptr);
}

TEST_F(Pulses, HapticsPassTheirTypeValueOnlyWhileEnabled) {
    t.Root("Brio").AddComponent<BrioSoundManager>();
    HapticsWrapper::Disable();
    HapticsWrapper::Haptic(HapticsWrapper::Tessel_HapticTypes::Success);
    EXPECT_TRUE(recorder().requests().empty());

    HapticsWrapper::Enable();
    HapticsWrapper::Haptic(HapticsWrapper::Tessel_HapticTypes::Success);
    // None is forwarded like the other types, which is why two requests are expected and the
    // second carries 9.
    HapticsWrapper::Haptic(HapticsWrapper::Tessel_HapticTypes::None);
    const auto& r = recorder().requests();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(static_cast<int>(r[0].haptic), 1);
    EXPECT_EQ(static_cast<int>(r[1].haptic), 9);
    // The typed effect alone: no plain vibration in its place, no rumble, the default controller.
    EXPECT_FALSE(r[0].options.fallbackToVibrate);
    EXPECT_FALSE(r[0].options.alsoRumble);
    EXPECT_EQ(r[0].options.controllerId, -1);
}

TEST(ControllerRumble, WithoutAControllerEveryRequestQuietlyDoesNothing) {
    // Declared before the vibrator, so that it is already in place while the vibrator is
    // constructed.
    engine::CaptureLogSink log;
    engine::SdlRumbleVibrator rumble;
    if (rumble.HasVibrator()) GTEST_SKIP() << "a controller with rumble is attached";
    const std::vector<int64_t> timings{0, 20, 20, 20};
    rumble.Vibrate(50);
    rumble.VibratePattern(timings, 0);
    rumble.Update();
    rumble.Haptic(engine::HapticType::HeavyImpact, {.fallbackToVibrate = true, .alsoRumble = true});
    rumble.Cancel();
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST(VibrationPatternSteps, WaitsThenRunsEachOnStepForItsLength) {
    const std::vector<int64_t> timings{10, 100, 50, 200};
    // Started at 1000, the steps are: wait to 1010, on to 1110, wait to 1160, on to 1360.
    engine::VibrationPattern p(timings, -1, 1000);
    EXPECT_EQ(p.Advance(1000), std::nullopt);
    // A late call gets only what is left of the on step: 1110 - 1015 = 95. The next call, at 1100,
    // falls in the same step and gets nothing, as each on step is reported once.
    EXPECT_EQ(p.Advance(1015), 95);
    EXPECT_EQ(p.Advance(1100), std::nullopt);
    EXPECT_EQ(p.Advance(1160), 200);
    EXPECT_FALSE(p.finished());
    EXPECT_EQ(p.Advance(1360), std::nullopt);
    EXPECT_TRUE(p.finished());
}

TEST(VibrationPatternSteps, RepeatsFromTheGivenIndex) {
    const std::vector<int64_t> timings{0, 100, 50, 200};
    engine::VibrationPattern p(timings, 2, 0);
    EXPECT_EQ(p.Advance(0), 100);
    EXPECT_EQ(p.Advance(150), 200);
    EXPECT_EQ(p.Advance(380), std::nullopt); // the on step ended at 350: back at the wait of index 2
    EXPECT_EQ(p.Advance(400), 200);
    EXPECT_FALSE(p.finished());
}

TEST(VibrationPatternSteps, ARepeatingPatternOfZerosDoesNotHang) {
    const std::vector<int64_t> timings{0, 0};
    // Every step is zero long, so going round the pattern never moves its time forward; Advance
    // has to return all the same, and the pattern still counts as unfinished.
    engine::VibrationPattern p(timings, 0, 0);
    EXPECT_EQ(p.Advance(10), std::nullopt);
    EXPECT_FALSE(p.finished());
}

} // namespace
