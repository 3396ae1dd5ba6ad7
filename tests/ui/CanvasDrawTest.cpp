/*
 * Checks what reaches the sprite batch when canvases are drawn, and where text is broken into
 * lines. The canvas tests build pictures in a headless scene, run a frame and read the batch's
 * vertices back as quads, so they judge the drawn result and not the state of the components. A
 * change shows in the quads only after another frame has run. The wrapping test needs no scene,
 * since it brings its own character measure.
 */
#include "UITestSupport.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/TextWrap.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;

// The quads the last frame drew, as their colours and horizontal extents.
struct Quad {
    uint8_t red, blue;
    float left, right;
};

class CanvasDrawing : public ::testing::Test {
protected:
    engine::Canvas& CanvasWith(const std::string& name, int order, Color colour) {
        auto& graph = ui.t.app().sceneGraph();
        graph.BeginBuild();
        auto& canvas = ui.t.Root(name).AddComponent<engine::Canvas>();
        canvas.sortingOrder = order;
        ui.Box(canvas.node(), "Picture", {0, 0}, {200, 100}).GetComponent<engine::Image>()->color = colour;
        graph.EndBuild();
        return canvas;
    }
    std::vector<Quad> Drawn() {
        ui.t.Frames(1);
        std::vector<Quad> out;
        const auto& v = ui.t.app().renderer().batch().vertices();
        // Four vertices make one quad, and i + 3 keeps the read inside the list. Only the first
        // two vertices supply left and right, so they must lie at opposite horizontal ends.
        for (size_t i = 0; i + 3 < v.size(); i += 4)
            out.push_back({v[i].r, v[i].b, std::min(v[i].x, v[i + 1].x), std::max(v[i].x, v[i + 1].x)});
        return out;
    }

    UIScene ui;
};

TEST_F(CanvasDrawing, CanvasesDrawInSortingOrderWhateverOrderTheyCameIn) {
    CanvasWith("Red", 3, Color::Red());
    CanvasWith("Blue", 1, {0, 0, 1, 1});
    const std::vector<Quad> quads = Drawn();
    // The scene's own canvas holds no picture and adds no quad.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].blue, 255) << "the lower order goes first, underneath";
    EXPECT_EQ(quads[1].red, 255);
}

TEST_F(CanvasDrawing, AFillAmountShowsTheLeftPartAndHiddenOrClearPicturesAreSkipped) {
    auto& canvas = CanvasWith("Bar", 0, Color::Red());
    // A quarter of the 200 units leaves 0 to 50.
    canvas.node().child(0).GetComponent<engine::Image>()->fillAmount = 0.25f;
    ui.Box(canvas.node(), "Clear", {0, 0}, {50, 50}).GetComponent<engine::Image>()->color = Color::Clear();
    ui.Box(canvas.node(), "Hidden", {0, 0}, {50, 50}).SetActive(false);
    const std::vector<Quad> quads = Drawn();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].left, 0);
    EXPECT_FLOAT_EQ(quads[0].right, 50);
}

TEST_F(CanvasDrawing, ADisabledCanvasDrawsNothingUntilEnabledAgain) {
    auto& canvas = CanvasWith("Red", 0, Color::Red());
    canvas.SetEnabled(false);
    EXPECT_TRUE(Drawn().empty());
    canvas.SetEnabled(true);
    EXPECT_EQ(Drawn().size(), 1u);
}

TEST(TextWrap, BreaksAtSpacesKeepsLineFeedsAndLeavesALongWordWhole) {
    // Ten units a character.
    const auto measure = [](std::string_view s) { return 10.0f * static_cast<float>(s.size()); };
    struct Case {
        const char* text;
        float width;
        const char* expected;
    };
    // The limit is inclusive: "one two" is 7 characters, 70 units, and stays whole at 70.
    // "verylongword" needs 120 units and still gets a line of its own at 50.
    for (auto c :
         {Case{"one two three", 200, "one two three"}, Case{"one two three", 70, "one two\nthree"},
          Case{"one two three", 40, "one\ntwo\nthree"}, Case{"a verylongword b", 50, "a\nverylongword\nb"},
          Case{"first line\nsecond line here", 110, "first line\nsecond line\nhere"}}) {
        EXPECT_EQ(engine::TextWrap::Wrap(c.text, c.width, measure), c.expected) << c.text << " @" << c.width;
    }
}

} // namespace
