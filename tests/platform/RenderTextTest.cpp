/*
 * Checks text measuring through the renderer: real font widths in a headless app, the fallback
 * when a font file cannot be loaded, and malformed UTF-8. The tests compare sizes with one
 * another, so they do not depend on exact glyph widths.
 */
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

TEST(RenderText, MeasuresWithTheRealFontWhenHeadless) {
    TestApp t;
    ASSERT_TRUE(t.app().startupError().empty()) << t.app().startupError();
    auto& r = t.app().renderer();
    const engine::Vec2 wide = r.MeasureText("WWWW", 40);
    const engine::Vec2 narrow = r.MeasureText("iiii", 40);
    EXPECT_GT(wide.x, narrow.x * 2) << "proportional, not estimated";
    // Doubling the size need not double the width exactly, so a tenth is allowed either way.
    EXPECT_NEAR(r.MeasureText("WWWW", 80).x, wide.x * 2, wide.x * 0.1f);
    const engine::Vec2 two = r.MeasureText("WWWW\nii", 40);
    EXPECT_FLOAT_EQ(two.x, wide.x) << "the longest line";
    EXPECT_FLOAT_EQ(two.y, wide.y * 2);
    EXPECT_NE(r.MeasureText("BLAST!", 40, true).x, r.MeasureText("BLAST!", 40, false).x)
        << "each face its own";
    EXPECT_EQ(r.MeasureText("", 40).x, 0);
}

TEST(RenderText, AMissingFontFileIsAnErrorNamingThePath) {
    engine::Screen screen(540, 960);
    engine::Renderer::FontFiles fonts;
    fonts.bold = "/nonexistent/fonts/Missing-Bold.ttf";
    std::string error;
    // The constructor reports the failure through error and still leaves a usable renderer.
    engine::Renderer renderer(screen, nullptr, fonts, {}, error);
    EXPECT_NE(error.find("/nonexistent/fonts/Missing-Bold.ttf"), std::string::npos) << error;
    EXPECT_GT(renderer.MeasureText("abc", 20).x, 0) << "text is still measured, by estimate";
}

TEST(RenderText, BrokenUtf8IsMeasuredNotSkipped) {
    TestApp t;
    auto& r = t.app().renderer();
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    EXPECT_GT(r.MeasureText("a\xff"
                            "b",
                            30)
                  .x,
              r.MeasureText("ab", 30).x);
    // These are the first two bytes of a three-byte sequence.
    EXPECT_GT(r.MeasureText("\xe2\x82", 30).x, 0) << "a cut-off sequence still takes room";
}
