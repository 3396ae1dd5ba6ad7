#include "content/GameContent.h"

#include "app/CommandLine.h"
#include "board/BubbleShooterLogic.h"
#include "content/ClassWideState.h"
#include "platform/Scene.h"
#include "shell/GameShell.h"
#include "shell/PausePopup.h"
#include "support/TestApp.h"
#include "ui/Popups.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A run of the game with its content registered, on a headless application and a fresh data folder.
struct GameRun {
    explicit GameRun(bool reset = true) {
        if (reset) ClassWideState::ResetForRun();
        options.app = t.app().config();
        registered = content.Register();
    }

    std::vector<std::string> Errors() {
        std::vector<std::string> errors = t.log().Texts(engine::LogLevel::Error);
        for (const auto& line : t.log().Texts(engine::LogLevel::Exception)) errors.push_back(line);
        return errors;
    }
    std::string Scene() { return t.app().scenes().GetActiveScene().name(); }
    BubbleShooterLogic* Board() {
        for (engine::Node* root : t.app().scenes().GetActiveScene().GetRootNodes())
            if (auto* board = root->GetComponent<BubbleShooterLogic>()) return board;
        return nullptr;
    }

    TempDir data;
    TestApp t{data.path()};
    CommandLineOptions options;
    GameContent content{t.app(), options};
    bool registered = false;
};

// Content names its sprites and templates in code; a name nobody registered is only found when the
// scene or template that uses it is built. Each scene starts a run of its own, as it would from the
// command line.
TEST(GameContentBuild, EverySceneAndTemplateBuildsWithoutAnErrorLine) {
    const std::vector<std::string> scenes = GameRun().t.app().scenes().Names();
    EXPECT_EQ(scenes.size(), 4u);
    for (const std::string& scene : scenes) {
        GameRun run;
        ASSERT_TRUE(run.registered);
        ASSERT_TRUE(run.t.app().scenes().LoadScene(scene)) << scene;
        run.t.Frames(1);
        EXPECT_EQ(run.Scene(), scene);
        run.t.Frames(20);
        EXPECT_EQ(run.Errors(), std::vector<std::string>{}) << scene;
    }
    GameRun run;
    const auto templates = run.t.app().templates().Names();
    EXPECT_GE(templates.size(), 10u);
    for (const std::string& name : templates)
        run.t.app().sceneGraph().Instantiate(*run.t.app().templates().Find(name),
                                             &run.t.Root("Holder " + name));
    run.t.Frames(3);
    EXPECT_EQ(run.Errors(), std::vector<std::string>{});
}

TEST(GameContentBuild, ASessionThroughRestartsAndTheNextLevelLogsNoErrorLine) {
    GameRun run;
    ASSERT_TRUE(run.registered);
    ASSERT_TRUE(run.t.app().scenes().LoadScene(GameContent::kLoadingScene));
    run.t.Frames(20);
    ASSERT_EQ(run.Scene(), GameContent::kGameScene);
    for (const bool restart : {true, true, false, true}) {
        ASSERT_NE(run.Board(), nullptr);
        if (restart)
            run.Board()->ReloadScene();
        else
            run.Board()->LoadNextLevel();
        run.t.Frames(5);
        ASSERT_EQ(run.Scene(), GameContent::kGameScene);
        EXPECT_TRUE(run.Board()->initialised());
    }
    EXPECT_EQ(run.Errors(), std::vector<std::string>{});
}

// The level analysis and the tests run the game many times in one process; the loading scene starts each
// run without what an earlier one left in the class-wide slots, a paused game's screen among them.
TEST(GameContentBuild, ARunThatBeginsAtTheLoadingSceneKeepsNoScreenOfAnEarlierRun) {
    {
        GameRun earlier;
        ASSERT_TRUE(earlier.registered);
        earlier.options.level = 1;
        ASSERT_TRUE(earlier.t.app().scenes().LoadScene(GameContent::kLoadingScene));
        earlier.t.Frames(20);
        ASSERT_EQ(earlier.Scene(), GameContent::kGameScene);
        ASSERT_NE(GameShell::Instance(), nullptr);
        GameShell::Instance()->Pause();
        earlier.t.Frames(30);
        ASSERT_TRUE(
            tessel::Popups::instance(earlier.t.app())->IsPopupTypeShown(tessel::PopupType::Of<PausePopup>()));
    }
    GameRun next(false);
    ASSERT_TRUE(next.registered);
    next.options.level = 1;
    ASSERT_TRUE(next.t.app().scenes().LoadScene(GameContent::kLoadingScene));
    next.t.Frames(40);
    ASSERT_EQ(next.Scene(), GameContent::kGameScene);
    EXPECT_FALSE(
        tessel::Popups::instance(next.t.app())->IsPopupTypeShown(tessel::PopupType::Of<PausePopup>()));
    EXPECT_EQ(next.Errors(), std::vector<std::string>{});
}

} // namespace
