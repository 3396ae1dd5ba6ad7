/*
 * Checks how the template, sprite and scene registries answer repeated and unknown names. A
 * fixture fills each registry with one known entry, a table of faults is run against a fresh
 * fixture apiece, and the first entries are then read back to see that they survived. A second
 * test asks through Contains, which must leave the log empty.
 */
#include "platform/CaptureLogSink.h"
#include "platform/DebugCheck.h"
#include "platform/Node.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/render/SpriteLibrary.h"
#include "support/DeathTests.h"
#include "support/TestApp.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Registries {
    engine::TemplateRegistry templates;
    engine::SpriteLibrary sprites;
    TestApp app;

    // Everything the faults collide with is registered here. The alias comes after its sprite,
    // since an alias of an undefined name is itself a fault.
    Registries() {
        templates.Register({"Piece", [](engine::Node& root) { root.CreateChild("first"); }});
        sprites.Define({"ball", 8, 8, {2, 2}, {}, nullptr});
        sprites.Alias("Ball", "ball");
        app.app().scenes().Register({"Menu", 0, [](engine::Scene&) {}});
    }
};

struct Fault {
    const char* what;
    std::function<void(Registries&)> act;
    const char* message;
};

// Names are the program's own: each of these is a slip in the code, stopped in a debug build and
// logged in a release build, and none of them changes what was registered first.
TEST(Registries, ASecondRegistrationOrAnUnknownNameIsAFaultAndKeepsTheFirst) {
    const std::vector<Fault> faults{
        {"template twice",
         [](Registries& r) {
             // The null builder marks the second entry: had it replaced the first, the check on
             // build below would fail.
             r.templates.Register({"Piece", nullptr});
         },
         "template \"Piece\" is registered twice"},
        {"unknown template", [](Registries& r) { EXPECT_EQ(r.templates.Find("Peice"), nullptr); },
         "no template is registered as \"Peice\""},
        {"sprite twice",
         [](Registries& r) {
             // Size 9 against the first definition's 2 shows which of them was kept.
             r.sprites.Define({"ball", 4, 4, {9, 9}, {}, nullptr});
         },
         "sprite \"ball\" is defined twice"},
        {"unknown sprite", [](Registries& r) { EXPECT_EQ(r.sprites.Find("bal"), nullptr); },
         "no sprite is defined as \"bal\""},
        {"alias taken", [](Registries& r) { r.sprites.Alias("Ball", "white"); }, "sprite alias \"Ball\""},
        {"alias of nothing", [](Registries& r) { r.sprites.Alias("Cube", "cube"); }, "sprite alias \"Cube\""},
        {"scene twice",
         [](Registries& r) {
             // Here the name repeats with a free index; the next case repeats the index under a
             // free name, so each half of the check is tried alone.
             r.app.app().scenes().Register({"Menu", 4, nullptr});
         },
         "scene \"Menu\" or build index 4 is registered twice"},
        {"build index twice",
         [](Registries& r) {
             r.app.app().scenes().Register({"Other", 0, nullptr});
         },
         "scene \"Other\" or build index 0 is registered twice"},
    };
    for (const Fault& fault : faults) {
        Registries r;
        // A debug build runs the statement in a child process that has to die with the message, so
        // r stays untouched here. A release build runs it in this process, which is why the log
        // can be read next.
        EXPECT_DEBUG_DEATH(fault.act(r), fault.message) << fault.what;
        if constexpr (!engine::DebugCheck::kEnabled) {
            EXPECT_TRUE(r.app.log().Contains(fault.message)) << fault.what;
            EXPECT_EQ(r.app.log().Texts(engine::LogLevel::Error).size(), 1u) << fault.what;
        }
        ASSERT_NE(r.templates.Find("Piece"), nullptr);
        EXPECT_TRUE(r.templates.Find("Piece")->build) << fault.what << ": the first template stays";
        EXPECT_EQ(r.sprites.Find("Ball"), r.sprites.Find("ball")) << fault.what;
        EXPECT_FLOAT_EQ(r.sprites.Find("ball")->size.x, 2) << fault.what;
        EXPECT_EQ(r.app.app().scenes().Names(), std::vector<std::string>{"Menu"}) << fault.what;
    }
}

TEST(Registries, DataIsCheckedQuietly) {
    Registries r;
    EXPECT_TRUE(r.templates.Contains("Piece"));
    EXPECT_FALSE(r.templates.Contains("Board"));
    EXPECT_TRUE(r.sprites.Contains("Ball"));
    EXPECT_FALSE(r.sprites.Contains("cube"));
    EXPECT_EQ(r.app.log().Texts(), std::vector<std::string>{});
}

} // namespace
