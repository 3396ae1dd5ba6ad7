#include "content/GameContent.h"

#include "app/CommandLine.h"
#include "app/StaticSceneLoader.h"
#include "board/BubbleShooterLogic.h"
#include "platform/Scene.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A run of the game with its content registered, on a headless application and a fresh data folder.
struct GameRun {
    GameRun() {
        StaticSceneLoader::ResetAll();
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

} // namespace
