/*
 * Steps the change from a loading scene to the game scene frame by frame and checks the text, the
 * bar, the log and the state of the static loader on the way. The fixture registers two small
 * scenes and attaches the static loader to its application. Most tests then call Start and advance
 * frames; one begins without it to see the run redirected. The last two tests cover the lap timer
 * and the frame rate meter, which keep their state in statics too.
 */
#include "app/SceneLoader.h"
#include "app/StaticSceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"
#include "util/GameUtils.h"

#include <gtest/gtest.h>

namespace {

// The two scenes of the game, with the loading scene's text and bar kept for inspection.
class LoaderScenario : public ::testing::Test {
protected:
    // The builders run when a scene is loaded, not here, so status and bar stay null until the
    // loading scene is built. They point at components of that scene and may be read only while it
    // is active.
    LoaderScenario() {
        StaticSceneLoader::UseApplication(&t.app());
        t.app().scenes().Register({"Loading", 0, [this](engine::Scene& s) {
                                       auto& root = s.CreateRoot("Loader");
                                       status = &root.CreateChild("Status").AddComponent<engine::Text>();
                                       bar = &root.CreateChild("Bar").AddComponent<engine::Image>();
                                       auto& loader = root.AddComponent<SceneLoader>();
                                       loader.status = status;
                                       loader.progress = bar;
                                   }});
        t.app().scenes().Register({"Game", 1, [](engine::Scene& s) { s.CreateRoot("Board"); }});
    }
    // The application is destroyed after this body, so the static loader must let go of it first.
    ~LoaderScenario() override { StaticSceneLoader::UseApplication(nullptr); }

    void Start() {
        t.app().scenes().LoadScene("Loading");
        // A requested scene takes over at the end of a frame. Ending one by hand puts the loading
        // scene in place before the first frame a test counts.
        t.app().scenes().EndOfFrame();
    }

    TestApp t;
    engine::Text* status = nullptr;
    engine::Image* bar = nullptr;
};

} // namespace

TEST_F(LoaderScenario, ProgressGoesToDoneAsSoonAsNothingIsLeftThenTheGameSceneReplacesTheLoadingScene) {
    Start();
    std::vector<std::string> texts;
    std::vector<float> fills;
    // The game scene is built as it activates: once the frame that started the load is over there is
    // nothing left to wait for.
    for (int i = 0; i < 2; ++i) {
        t.Frames(1);
        texts.push_back(status->text);
        fills.push_back(bar->fillAmount);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Loading... 0%", "Done!"}));
    EXPECT_FLOAT_EQ(fills.front(), 0.0f);
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);
    // A full bar does not mean the loader is initialised: the flag turns true one frame later,
    // together with the change to the game scene.
    EXPECT_FALSE(StaticSceneLoader::initialised);
    t.Frames(1);
    EXPECT_TRUE(StaticSceneLoader::initialised);
    EXPECT_EQ(t.app().scenes().GetActiveScene().name(), "Game");

    const auto lines = t.log().Texts();
    // Compares beginnings only, because some lines carry measured times that differ from run to
    // run.
    auto index = [&](const std::string& prefix) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].starts_with(prefix)) return static_cast<int>(i);
        return -1;
    };
    // Three comparisons chain four events into one order: the loader awakes, it becomes the owner,
    // the lap time is logged, and the loader is disabled.
    EXPECT_LT(index("SceneLoader Awake"),
              index("<color=#99FF66>StaticSceneLoader new owner assigned... scene:Loading"));
    // The opening bracket in the prefix picks the line with a measured time; the line that starts
    // the timer continues with "starts!" and would otherwise match first.
    EXPECT_LT(index("<color=#99FF66>StaticSceneLoader new owner"),
              index("<color=purple>PROFILE TIME</color> ("));
    EXPECT_LT(index("<color=purple>PROFILE TIME</color> ("), index("SceneLoader Disbaled"));
    EXPECT_TRUE(lines[index("<color=purple>PROFILE TIME</color> (")].ends_with(" ms</b>) Loading completed"));
    EXPECT_EQ(t.log().Count("<color=#99FF66>loading scene... 0 done:False, progress:0</color>"), 1);
    EXPECT_EQ(t.log().Count("<color=#99FF66>loading scene... 1 done:False, progress:0.9</color>"), 0)
        << "no progress line on the step at which the task ends";
    EXPECT_EQ(t.log().Count("<color=#99FF66>Scene loaded. True</color>"), 1);
}

TEST_F(LoaderScenario, ReloadingTheGameSceneNeverShowsTheLoadingSceneAgain) {
    Start();
    // More than enough: the first load is complete after three frames.
    t.Frames(10);
    ASSERT_TRUE(StaticSceneLoader::initialised);
    EXPECT_FALSE(StaticSceneLoader::CheckForInitialisation());
    // Set to zero so that the 60 seen below can only come from LoadScene.
    GameUtils::FPS::paused = 0;
    StaticSceneLoader::LoadScene(1);
    EXPECT_EQ(GameUtils::FPS::paused, 60);
    t.Frames(1);
    EXPECT_EQ(t.app().scenes().GetActiveScene().name(), "Game");
    EXPECT_FALSE(StaticSceneLoader::CheckForInitialisation());
}

TEST_F(LoaderScenario, SameOwnerTwiceIsReportedAndChangesNothing) {
    Start();
    // The loading scene has a single root, and its loader became the owner while the scene was
    // built, so the call below assigns it a second time.
    auto* loader = t.app().scenes().GetActiveScene().roots()[0]->GetComponent<SceneLoader>();
    t.log().Clear();
    EXPECT_FALSE(StaticSceneLoader::SetNewOwner(*loader, status, bar));
    EXPECT_EQ(t.log().Count("<color=#FF9966>StaticSceneLoader trying to assign same owner... Loader</color>"),
              1);
}

TEST_F(LoaderScenario, ARunThatBeginsInTheGameSceneIsSentToTheLoadingScene) {
    // Start is not called here, so no scene has been loaded and the loader is not initialised. The
    // check then returns true and requests the loading scene, which arrives at the end of the
    // frame.
    StaticSceneLoader::ResetAll();
    EXPECT_TRUE(StaticSceneLoader::CheckForInitialisation());
    t.app().scenes().EndOfFrame();
    EXPECT_EQ(t.app().scenes().GetActiveScene().name(), "Loading");
}

TEST(ProfileTimer, ConsecutiveCatchesMeasureConsecutiveLaps) {
    engine::CaptureLogSink log;
    GameUtils::startProfileTimer();
    GameUtils::catchProfileTime("first");
    GameUtils::catchProfileTime("second");
    const auto lines = log.Texts();
    // One line for the start and one for each catch. The times vary, so only the text around them
    // is compared.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "<color=purple>PROFILE TIME</color> <b>starts!</b>");
    EXPECT_TRUE(lines[2].starts_with("<color=purple>PROFILE TIME</color> (<b>"));
    EXPECT_TRUE(lines[2].ends_with(" ms</b>) second"));
}

TEST(FrameRateMeter, SkipsPausedFramesThenAveragesFiveSeconds) {
    TestApp t;
    // The first 60 updates are skipped. The next 150 frames of 1/30 s add up to five seconds, and
    // with one more call the loop makes 211 updates, in which exactly one check is expected.
    GameUtils::FPS::paused = 60;
    std::vector<float> checks;
    // The callback list is static and the lambda refers to a local vector, so the list has to be
    // cleared before this test returns.
    GameUtils::FPS::OnCheck.push_back([&](float avg) { checks.push_back(avg); });
    // A steady 30 frames per second: frames of 1/30 s on the clock.
    for (int i = 0; i < 60 + 30 * 5 + 1; ++i) {
        t.app().clock().Advance(1.0 / 30);
        GameUtils::FPS::FPSUpdate();
        if (checks.empty()) {
            // Until the first average is ready, the meter reports 60 whatever the real rate.
            EXPECT_FLOAT_EQ(GameUtils::FPS::GetAvgFPS(), 60.0f);
        }
    }
    GameUtils::FPS::OnCheck.clear();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_NEAR(checks[0], 30, 0.5);
}
