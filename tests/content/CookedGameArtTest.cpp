/*
 * Runs the game twice in a real window, once without a cooked folder and once with the build's,
 * and compares the texture bytes that reach the card. GameLayers does one run and returns a byte
 * vector for each texture level; the test then matches the two results level by level. One log
 * sink is passed through both runs, so its lines can be counted at the end.
 */
#include "content/GameContent.h"
#include "platform/Application.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextureArray.h"
#include "support/TestApp.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The game's pictures on the card, every level of every layer, once the background ones are sent too.
std::vector<std::vector<uint8_t>> GameLayers(const std::filesystem::path& cooked,
                                             engine::CaptureLogSink& log) {
    // Declared before the application, so the folder is removed only after the application that
    // uses it is gone.
    TempDir data;
    CommandLineOptions options;
    options.app = TestApp::Config(data.path());
    // The pictures are read back from the renderer's pages, which need a window.
    options.app.headless = false;
    options.app.windowWidth = 120;
    options.app.windowHeight = 200;
    options.app.cookedArtDir = cooked;
    engine::Application app(options.app);
    if (!app.startupError().empty() || !app.renderer().pages()) {
        ADD_FAILURE() << "no window: " << app.startupError();
        return {};
    }
    GameContent content(app, options);
    EXPECT_TRUE(content.Register());
    app.RunFrame();
    // Without this, the pages could be read before the background batch has arrived.
    app.sprites().FinishBackground(*app.renderer().pages());
    std::vector<std::vector<uint8_t>> levels;
    // Read returns the bytes of one level, copied out here while the application still exists.
    for (int level = 0; level < engine::TextureArray::kLevels; ++level)
        levels.push_back(app.renderer().pages()->Read(level));
    EXPECT_FALSE(log.Contains("not the pictures cooked"))
        << "the game defines its pictures as they were cooked";
    return levels;
}

} // namespace

// The build cooks the pictures with the game's own painter; the game sends the same bytes as it paints.
TEST(CookedGameArt, TheBuildsCookedArtIsWhatTheGamePaints) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    engine::CaptureLogSink log;
    const auto painted = GameLayers({}, log);
    const auto sent = GameLayers(CHAINPOP_COOKED_ART, log);
    const auto texts = log.Texts();
    // The count takes in both runs, so it has to be exactly two.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.ends_with("sent as cooked at build time"); }),
              2)
        << "both batches, at once and in the background";
    ASSERT_EQ(sent.size(), painted.size());
    for (size_t level = 0; level < sent.size(); ++level) {
        ASSERT_EQ(sent[level].size(), painted[level].size()) << "level " << level;
        // Comparing inside EXPECT_TRUE keeps a failure to the level's number instead of printing
        // bytes.
        EXPECT_TRUE(sent[level] == painted[level]) << "level " << level;
    }
}
