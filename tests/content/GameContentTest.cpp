#include "content/GameContent.h"

#include "app/CommandLine.h"
#include "app/StaticSceneLoader.h"
#include "platform/Scene.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Content names its sprites and templates in code; a name nobody registered is only found when the
// scene or template that uses it is built.
class GameContentBuild : public ::testing::Test {
protected:
    void SetUp() override {
        StaticSceneLoader::ResetAll();
        options.app = t.app().config();
        ASSERT_TRUE(content.Register());
    }

    std::vector<std::string> Errors() {
        std::vector<std::string> errors = t.log().Texts(engine::LogLevel::Error);
        for (const auto& line : t.log().Texts(engine::LogLevel::Exception)) errors.push_back(line);
        return errors;
    }

    TempDir data;
    TestApp t{data.path()};
    CommandLineOptions options;
    GameContent content{t.app(), options};
};

TEST_F(GameContentBuild, EverySceneAndTemplateBuildsWithoutAnErrorLine) {
    const std::vector<std::string> scenes = t.app().scenes().Names();
    EXPECT_EQ(scenes.size(), 3u);
    for (const std::string& scene : scenes) {
        ASSERT_TRUE(t.app().scenes().LoadScene(scene)) << scene;
        t.Frames(1);
        EXPECT_EQ(t.app().scenes().GetActiveScene().name(), scene);
        t.Frames(2);
    }
    const auto templates = t.app().templates().Names();
    EXPECT_GE(templates.size(), 10u);
    for (const std::string& name : templates)
        t.app().sceneGraph().Instantiate(*t.app().templates().Find(name), &t.Root("Holder " + name));
    t.Frames(3);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

} // namespace
