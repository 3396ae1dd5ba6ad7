/*
 * Runs the application in a real window, one frame at a time, and checks the pixels read back, the
 * draw and quad counts, and what window events do to the input. A test first puts nodes, sprites
 * or an overlay pass in place, then calls RunFrame, and after that reads the picture with
 * ReadLastFrame, whose row 0 is the bottom one. The set-up builds a new application for each test,
 * so nodes and sprite definitions do not carry over. Many tests use a camera of one unit a pixel,
 * so a world distance is also a pixel distance from the middle of the frame.
 */
#include "platform/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/Outline.h"
#include "platform/render/PixelImage.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <thread>
#include <utility>

// Draws real frames; runs where a display exists (xvfb-run -a), and is skipped elsewhere.
class RenderWindow : public testing::Test {
protected:
    // A skip or a failed assertion in here keeps the test body from running, so the tests use _app
    // without checking it. Having either display variable set is enough, whatever its value.
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        engine::AppConfig config = TestApp::Config({});
        config.headless = false;
        config.windowWidth = 200;
        config.windowHeight = 300;
        config.screenshotFile = "unused.png";
        _app = std::make_unique<engine::Application>(config);
        ASSERT_TRUE(_app->startupError().empty()) << _app->startupError();
    }

    // Looks at the origin from the front, one unit a pixel, over blue.
    void AddPixelCamera() {
        // The orthographic size is half the height that is seen: for a screen 300 pixels high it
        // is 150, so 300 units fill 300 pixels. A point (x, y) of the world then lands on the
        // pixel (width / 2 + x, height / 2 + y), which the tests rely on when they choose where to
        // sample.
        auto& camera = _app->sceneGraph().CreateNode("Camera").AddComponent<engine::Camera>();
        camera.node().SetPosition({0, 0, -100});
        camera.orthographicSize = static_cast<float>(_app->screen().height()) / 2;
        camera.backgroundColor = {0, 0, 1, 1};
    }

    std::unique_ptr<engine::Application> _app;
};

TEST_F(RenderWindow, DrawsTheWorldAndTheOverlayIntoTheKeptFrame) {
    auto& graph = _app->sceneGraph();
    AddPixelCamera();
    auto& sprite = graph.CreateNode("Square").AddComponent<engine::SpriteRenderer>();
    sprite.size = {40, 40};
    sprite.material().SetColor({1, 0, 0, 1});
    // This quad and text are placed in screen pixels from the bottom-left, not in world units, so
    // the camera has no say in where they land.
    _app->renderer().AddOverlayPass([](engine::Renderer& r) {
        r.DrawQuad(nullptr, engine::Rect{0, 0, 20, 10}, {0, 1, 0, 1});
        r.DrawText("Hi", {150, 250}, 30, {1, 1, 1, 1}, engine::TextAlignment::Center, true);
    });
    _app->RunFrame();
    const engine::PixelImage frame = _app->renderer().ReadLastFrame();
    ASSERT_EQ(frame.width(), _app->screen().width());
    ASSERT_EQ(frame.height(), _app->screen().height());
    // Takes fractions of the frame, so the samples stay in place if the display gives a frame of
    // another size. In a frame of 200 by 300, (0.5, 0.5) is the pixel (100, 150), the centre of
    // the square.
    const auto at = [&](float fx, float fy) {
        return frame.at(static_cast<int>(fx * static_cast<float>(frame.width())),
                        static_cast<int>(fy * static_cast<float>(frame.height())));
    };
    EXPECT_EQ(at(0.5f, 0.5f), (engine::Color{1, 0, 0, 1})) << "the sprite in the middle";
    // About pixel (180, 30): outside the square, which covers x 80 to 120 and y 130 to 170, and
    // outside the overlay quad of 20 by 10.
    EXPECT_EQ(at(0.9f, 0.1f), (engine::Color{0, 0, 1, 1})) << "the camera's background";
    EXPECT_EQ(frame.at(2, 2), (engine::Color{0, 1, 0, 1})) << "the overlay quad at the bottom-left";
    // Counts near-white pixels in a box around the text's anchor at (150, 250); with 300 rows it
    // spans y 230 to 269. Asking for red and green together leaves out the blue background, the
    // red square and the green quad.
    int lit = 0;
    for (int y = frame.height() - 70; y < frame.height() - 30; ++y)
        for (int x = 120; x < 180; ++x)
            if (frame.at(x, y).r > 0.9f && frame.at(x, y).g > 0.9f) ++lit;
    EXPECT_GT(lit, 40) << "the text's glyphs";
    // The sprite, the overlay quad and the glyphs have to share one batch: a change of state
    // between the world and the overlay would make this 2 or more.
    EXPECT_EQ(_app->renderer().lastDrawCalls(), 1);
}

// The veil behind a dialog is folded into the quads beneath it rather than drawn: the frame must look
// as if it had been blended over them.
TEST_F(RenderWindow, AVeilOverTheWholeScreenDarkensWhatLiesBeneathAsBlendingWould) {
    AddPixelCamera();
    auto& sprite = _app->sceneGraph().CreateNode("Red").AddComponent<engine::SpriteRenderer>();
    sprite.node().SetPosition({0, 0, 5});
    sprite.size = {60, 60};
    sprite.material().SetColor({1, 0, 0, 1});
    // Black at half opacity leaves half of what is beneath: red 1 becomes 0.5 and so does the
    // background's blue 1.
    const engine::Color veil{0, 0, 0, 0.5f};
    _app->renderer().AddOverlayPass([&](engine::Renderer& r) {
        r.DrawQuad(nullptr, engine::Rect{0, 0, 200, 300}, veil);
        // Drawn after the veil, so it must keep its full green; darkening every quad of the frame
        // instead of the earlier ones would show here.
        r.DrawQuad(nullptr, engine::Rect{0, 0, 20, 10}, {0, 1, 0, 1});
    });
    _app->RunFrame();
    const engine::PixelImage frame = _app->renderer().ReadLastFrame();
    // Half has no exact value in 8 bits (127 / 255 is 0.498, 128 / 255 is 0.502), so a colour may
    // be off by up to 0.01. Alpha is not compared.
    const auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
    };
    EXPECT_TRUE(near(frame.at(100, 150), {0.5f, 0, 0, 1})) << "the sprite under the veil";
    EXPECT_TRUE(near(frame.at(190, 290), {0, 0, 0.5f, 1})) << "the background under the veil";
    EXPECT_TRUE(near(frame.at(2, 2), {0, 1, 0, 1})) << "what is drawn after the veil";
    // Three quads are asked for: the sprite, the veil and the green one. A count of 2 shows that
    // the veil was folded into the others; the colours alone would also pass if it had been drawn
    // and blended.
    EXPECT_EQ(_app->renderer().lastQuadCount(), 2);
}

TEST_F(RenderWindow, HighlightParametersBrightenInTheShader) {
    auto& graph = _app->sceneGraph();
    // This camera keeps its default orthographic size, unlike that of AddPixelCamera, so the
    // sample positions below have to be scaled.
    graph.CreateNode("Camera").AddComponent<engine::Camera>().node().SetPosition({0, 0, -100});
    auto& plain = graph.CreateNode("Plain").AddComponent<engine::SpriteRenderer>();
    plain.node().SetPosition({-50, 0, 5});
    auto& lit = graph.CreateNode("Lit").AddComponent<engine::SpriteRenderer>();
    lit.node().SetPosition({50, 0, 5});
    // Both squares get the same size and colour, so any difference between them comes from the two
    // parameters set on the second.
    for (auto* s : {&plain, &lit}) {
        s->size = {40, 40};
        s->material().SetColor({0.2f, 0.4f, 0.6f, 1});
    }
    lit.material().SetFloat("_Contrast", 0.5f);
    lit.material().SetFloat("_Brightness", 2.0f);
    _app->RunFrame();
    const engine::PixelImage frame = _app->renderer().ReadLastFrame();
    const int midY = frame.height() / 2;
    // Pixels per unit, counting on a default view 960 units high. At 300 rows it is 0.3125, so the
    // squares' centres at 50 units lie about 16 pixels either side of the middle, and each square
    // is about 12 pixels wide.
    const float ppu = static_cast<float>(frame.height()) / 960.0f;
    const engine::Color p =
        frame.at(static_cast<int>(static_cast<float>(frame.width()) / 2 - 50 * ppu), midY);
    const engine::Color l =
        frame.at(static_cast<int>(static_cast<float>(frame.width()) / 2 + 50 * ppu), midY);
    EXPECT_NEAR(p.r, 0.2f, 0.01f);
    // ((c - 0.5) * 0.5 + 0.5) * 2
    EXPECT_NEAR(l.r, 0.7f, 0.01f);
    // Contrast has to come before brightness. Red goes 0.2, 0.35, 0.7 and green 0.4, 0.45, 0.9;
    // with brightness first, red would end at 0.45.
    EXPECT_NEAR(l.g, 0.9f, 0.01f);
    // Blue goes 0.6, 0.55, 1.1, and the frame cuts it off at 1.
    EXPECT_NEAR(l.b, 1.0f, 0.01f);
}

TEST_F(RenderWindow, MouseAndTouchBecomeThePointerInPixelsFromTheBottomLeft) {
    // Let the display's own events (the pointer entering the window) pass first.
    _app->RunFrame();
    // Mouse events count in window units, 200 by 300 as set up, while the pointer is given in
    // screen pixels. The two differ on a display with scaling, so the expected values are
    // multiplied by this ratio.
    const float sx = static_cast<float>(_app->screen().width()) / 200.0f;
    const float sy = static_cast<float>(_app->screen().height()) / 300.0f;
    const auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 50;
    // SDL measures y from the top: 100 down in a window 300 high is 200 up from the bottom at a
    // scale of 1.
    press.button.y = 100;
    push(press);
    _app->RunFrame();
    EXPECT_TRUE(_app->input().GetMouseButtonDown());
    EXPECT_NEAR(_app->input().mousePosition().x, 50 * sx, 1e-3f);
    EXPECT_NEAR(_app->input().mousePosition().y, static_cast<float>(_app->screen().height()) - 100 * sy,
                1e-3f);

    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    push(release);
    _app->RunFrame();
    EXPECT_TRUE(_app->input().GetMouseButtonUp());

    // Finger positions are fractions of the window, again from the top, so y 0.75 has to come out
    // as 0.25 of the height.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    push(finger);
    // SDL can send a mouse event of its own for a touch, marked with this mouse id. Its x is set
    // to 0 so that counting it would pull the pointer from a quarter of the width to the left
    // edge, where the check below sees it.
    SDL_Event synthetic = press;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.x = 0;
    push(synthetic);
    _app->RunFrame();
    EXPECT_TRUE(_app->input().GetMouseButtonDown());
    EXPECT_NEAR(_app->input().mousePosition().x, 0.25f * static_cast<float>(_app->screen().width()), 1e-3f)
        << "the mouse events made from a touch are not counted again";
    EXPECT_NEAR(_app->input().mousePosition().y, 0.25f * static_cast<float>(_app->screen().height()), 1e-3f);
    // The copy keeps finger id 7, so the lift belongs to the touch that pressed.
    SDL_Event lift = finger;
    lift.type = SDL_FINGERUP;
    push(lift);
    _app->RunFrame();
    EXPECT_TRUE(_app->input().GetMouseButtonUp());
}

// The quit event is queued before the frame; RunFrame takes it in and still returns, leaving the
// request to be read from quitRequested.
TEST_F(RenderWindow, ClosingTheWindowEndsTheRun) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    _app->RunFrame();
    EXPECT_TRUE(_app->quitRequested());
}

// Draws a red disc of radius 30 with a yellow outline 8 wide, so the rim should reach from 30 to
// 38 pixels from the centre. The picture is 100 by 100, which leaves 50 pixels to its edge and
// gives the rim room inside it.
TEST_F(RenderWindow, OutlineRimsTheShapeOnlyBetweenItsEdgeAndTheWidth) {
    auto& graph = _app->sceneGraph();
    AddPixelCamera();
    const auto paint = [] {
        engine::PixelImage image(100, 100);
        engine::PixelPainter(image).Fill(engine::Shape::Circle({50, 50}, 30), engine::Color::White());
        return image;
    };
    auto& sprite = graph.CreateNode("Disc").AddComponent<engine::SpriteRenderer>();
    sprite.sprite = &_app->sprites().Define({"Disc", 100, 100, {100, 100}, {}, paint, {}, true});
    sprite.material().SetColor({1, 0, 0, 1});
    auto& outline = sprite.node().AddComponent<engine::Outline>();
    outline.color = {1, 1, 0, 1};
    outline.width = 8;
    _app->RunFrame();
    const engine::PixelImage frame = _app->renderer().ReadLastFrame();
    const int cx = frame.width() / 2, cy = frame.height() / 2;
    struct Case {
        int distance;
        engine::Color expected;
        const char* what;
    };
    // 20 lies within the disc, 34 in the middle of the rim, and 45 past the rim but still inside
    // the picture, so its blue shows that the outline stops at its width and not at the picture's
    // edge.
    for (const Case c : {Case{20, {1, 0, 0, 1}, "the shape keeps its own colour"},
                         Case{34, {1, 1, 0, 1}, "the rim"}, Case{45, {0, 0, 1, 1}, "beyond the width"}}) {
        // Samples to the right and below, so an outline stretched or shifted along one axis is
        // caught too.
        for (const auto& [x, y] : {std::pair{cx + c.distance, cy}, std::pair{cx, cy - c.distance}}) {
            const engine::Color got = frame.at(x, y);
            EXPECT_NEAR(got.r, c.expected.r, 0.05f) << c.what << " at " << c.distance;
            EXPECT_NEAR(got.g, c.expected.g, 0.05f) << c.what << " at " << c.distance;
            EXPECT_NEAR(got.b, c.expected.b, 0.05f) << c.what << " at " << c.distance;
        }
    }
}

// Plain pictures take a short shader of their own; over a picture of soft edges, a tint with
// opacity and a brightness it must draw what the full shader draws (here made to run by a contrast a
// hair from 1).
TEST_F(RenderWindow, APlainPictureDrawsTheSameThroughItsShortShaderAsThroughTheFullOne) {
    auto& graph = _app->sceneGraph();
    AddPixelCamera();
    const auto paint = [] {
        engine::PixelImage image(60, 60);
        engine::PixelPainter(image).Fill(engine::Shape::Circle({30, 30}, 24), {0.9f, 0.5f, 0.2f, 0.7f});
        return image;
    };
    // Both sprites share this one definition and so the same painted pixels, which leaves the
    // shader as the only difference.
    const engine::Sprite& soft = _app->sprites().Define({"Soft", 60, 60, {60, 60}, {}, paint});
    engine::SpriteRenderer* drawn[2];
    for (int i = 0; i < 2; ++i) {
        auto& sprite = graph.CreateNode("Soft").AddComponent<engine::SpriteRenderer>();
        sprite.sprite = &soft;
        // The centres are 80 pixels apart and each picture is 60 wide, so a gap of 20 keeps them
        // from blending into each other.
        sprite.node().SetPosition({i == 0 ? -40.0f : 40.0f, 0, 5});
        sprite.material().SetColor({0.6f, 0.8f, 1.0f, 0.75f});
        sprite.material().SetFloat("_Brightness", 0.9f);
        drawn[i] = &sprite;
    }
    // A contrast this near to 1 moves a channel by at most 0.00005, far less than one step of 1 /
    // 255, yet it is enough to bring in the full shader.
    drawn[1]->material().SetFloat("_Contrast", 1.0001f);
    _app->RunFrame();
    // Needed before comparing: with one draw both sprites would have gone through the same shader,
    // and equal pixels would prove nothing.
    ASSERT_EQ(_app->renderer().lastDrawCalls(), 2) << "one draw for each shader";
    const engine::PixelImage frame = _app->renderer().ReadLastFrame();
    const int cx = frame.width() / 2, cy = frame.height() / 2;
    int compared = 0;
    for (int dy = -30; dy <= 30; dy += 3)
        for (int dx = -30; dx <= 30; dx += 3) {
            // The same offset from both centres reads the same point of the picture in each copy.
            const engine::Color a = frame.at(cx - 40 + dx, cy + dy), b = frame.at(cx + 40 + dx, cy + dy);
            EXPECT_NEAR(a.r, b.r, 2.5f / 255) << dx << ", " << dy;
            EXPECT_NEAR(a.g, b.g, 2.5f / 255) << dx << ", " << dy;
            EXPECT_NEAR(a.b, b.b, 2.5f / 255) << dx << ", " << dy;
            // The background has no red, while the inside of the disc has about 0.25: 0.9 * 0.6 *
            // 0.9 = 0.49, at an opacity of 0.7 * 0.75. About 200 of the 441 samples fall inside,
            // so the comparison cannot pass on empty background alone.
            if (a.r > 0.1f) ++compared;
        }
    EXPECT_GT(compared, 100) << "most of the compared pixels lie on the picture";
}

// Pictures are put together and made smaller a band of rows at a time: a tall one crosses bands, and
// drawn smaller it is read from the smaller copies.
TEST_F(RenderWindow, APictureIsWholeInItsLayerAndInEachSmallerCopyItIsDrawnFrom) {
    auto& graph = _app->sceneGraph();
    AddPixelCamera();
    const engine::Color green{0, 1, 0, 1};
    struct Case {
        int wide, tall;
        engine::Vec2 shown;
    };
    // Read from level 0, from the copies a quarter and an eighth of its size, and from one made after
    // the bands' own copies end (a 128th).
    for (const Case c : {Case{40, 250, {40, 250}}, Case{160, 1000, {40, 250}}, Case{320, 2000, {40, 250}},
                         Case{2000, 2000, {14, 14}}}) {
        // Captures by value, so the painter has its own size and colour whenever the library runs
        // it.
        const auto paint = [c, green] { return engine::PixelImage(c.wide, c.tall, green); };
        const std::string name = "Picture" + std::to_string(c.wide) + "x" + std::to_string(c.tall) + "Shown" +
                                 std::to_string(static_cast<int>(c.shown.y));
        auto& picture = graph.CreateNode(name).AddComponent<engine::SpriteRenderer>();
        picture.sprite = &_app->sprites().Define({name, c.wide, c.tall, c.shown, {}, paint});
        _app->RunFrame();
        const engine::PixelImage frame = _app->renderer().ReadLastFrame();
        // Covers 0.4 of the height either way: 100 rows for a picture shown 250 high, read every 5
        // rows. For the one shown 14 high the reach is 5 and 5 / 20 gives 0, so the step is raised
        // to 1; a step of 0 would never end the loop.
        const int reach = static_cast<int>(c.shown.y * 0.4f);
        for (int y = frame.height() / 2 - reach; y <= frame.height() / 2 + reach;
             y += std::max(1, reach / 20)) {
            const engine::Color got = frame.at(frame.width() / 2, y);
            // A band that was left out or not copied would let the blue background through, with
            // green near 0 and blue near 1.
            EXPECT_NEAR(got.g, 1, 0.02f) << name << ", at row " << y;
            EXPECT_NEAR(got.b, 0, 0.02f) << name << ", at row " << y;
        }
        // Hidden before the next case, or its green could cover a hole in the next picture at the
        // same place.
        picture.node().SetActive(false);
    }
}

// A red square painted slowly, in the background.
engine::SpriteLibrary::Definition SlowRedSquare(const std::string& name) {
    const auto paint = [] {
        // Long enough for the painting to be still under way when the first frame starts.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return engine::PixelImage(32, 32, {1, 0, 0, 1});
    };
    return {name, 32, 32, {100, 100}, {}, paint, engine::TintMode::Multiply, false, true};
}

TEST_F(RenderWindow, AFrameThatShowsAPictureStillPaintingInTheBackgroundWaitsForIt) {
    auto& graph = _app->sceneGraph();
    AddPixelCamera();
    auto& square = graph.CreateNode("Square").AddComponent<engine::SpriteRenderer>();
    square.sprite = &_app->sprites().Define(SlowRedSquare("Slow"));
    // The only frame run here, so the red can be in it only if the frame held on until the
    // painting was done.
    _app->RunFrame();
    const engine::PixelImage frame = _app->renderer().ReadLastFrame();
    EXPECT_EQ(frame.at(frame.width() / 2, frame.height() / 2), (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(_app->sprites().needsBuild());
}

TEST_F(RenderWindow, APicturePaintedInTheBackgroundGoesToTheCardWhenAFrameFirstShowsIt) {
    auto& graph = _app->sceneGraph();
    AddPixelCamera();
    const auto paintGreen = [] { return engine::PixelImage(32, 32, {0, 1, 0, 1}); };
    auto& now = graph.CreateNode("Now").AddComponent<engine::SpriteRenderer>();
    now.sprite = &_app->sprites().Define({"Now", 32, 32, {60, 60}, {}, paintGreen});
    now.node().SetPosition({-50, 0, 0});
    auto& square = graph.CreateNode("Square").AddComponent<engine::SpriteRenderer>();
    square.sprite = &_app->sprites().Define(SlowRedSquare("Later"));
    square.node().SetPosition({50, 0, 0});
    // Hidden, so the two frames that follow have no reason to put the picture on the card although
    // it is defined.
    square.node().SetActive(false);
    _app->RunFrame();
    // Twice the 300 ms that the painting sleeps, so it should be over before the next frame runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    _app->RunFrame();
    // The largest int stands for no layer waiting; another value means that a picture still waits
    // to go to the card.
    EXPECT_NE(_app->sprites().firstWaitingLayer(), std::numeric_limits<int>::max())
        << "painted by now, but no frame has shown it: it takes no room on the card yet";
    square.node().SetActive(true);
    _app->RunFrame();
    const engine::PixelImage frame = _app->renderer().ReadLastFrame();
    const int cy = frame.height() / 2;
    EXPECT_EQ(frame.at(frame.width() / 2 + 50, cy), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(frame.at(frame.width() / 2 - 50, cy), (engine::Color{0, 1, 0, 1}))
        << "what the card held before it made room is kept";
    EXPECT_EQ(_app->sprites().firstWaitingLayer(), std::numeric_limits<int>::max());
}

TEST_F(RenderWindow, AKeptTextLayoutFollowsChangesOfTextSizeAndWrapping) {
    engine::TextLayout layout;
    std::string text = "I";
    float size = 30, wrap = 0;
    // The pass runs again in each frame and holds text, size and wrap by reference, so changing
    // the variables below changes the next frame, with the same layout object passed in.
    _app->renderer().AddOverlayPass([&](engine::Renderer& r) {
        r.DrawText(layout, text, {100, 150}, size, {1, 1, 1, 1}, engine::TextAlignment::Center, false, wrap);
    });
    // Draws one frame and returns the number of rows with a lit pixel and the number of lit
    // pixels. Rows grow with the count of lines, pixels with the amount and size of the glyphs.
    const auto litRows = [&] {
        _app->RunFrame();
        const engine::PixelImage frame = _app->renderer().ReadLastFrame();
        int rows = 0, lit = 0;
        for (int y = 0; y < frame.height(); ++y) {
            int inRow = 0;
            for (int x = 0; x < frame.width(); ++x) inRow += frame.at(x, y).r > 0.5f;
            rows += inRow > 0;
            lit += inRow;
        }
        return std::pair{rows, lit};
    };
    const auto one = litRows();
    EXPECT_EQ(litRows(), one) << "drawn again from the same layout";
    text = "I I I I";
    const auto four = litRows();
    // Four letters should light about four times the pixels of one; asking for more than three
    // leaves room for soft edges.
    EXPECT_GT(four.second, one.second * 3) << "a changed text is laid out again";
    wrap = 20;
    const auto wrapped = litRows();
    EXPECT_GT(wrapped.first, four.first * 3) << "a narrower width wraps it into lines";
    size = 60;
    // Twice the size makes a glyph twice as wide and twice as high, about four times the pixels,
    // so more than three is asked for again.
    EXPECT_GT(litRows().second, wrapped.second * 3) << "a larger size";
}

TEST_F(RenderWindow, AnOutlinedTextDrawsAShadowAndEightRimCopiesBeforeItsGlyphs) {
    auto& graph = _app->sceneGraph();
    graph.BeginBuild();
    auto& root = graph.CreateNode("Canvas");
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& label = root.CreateChild("Label");
    label.AddComponent<engine::RectTransform>().Stretch();
    auto& text = label.AddComponent<engine::Text>();
    text.text = "AB";
    text.color = {1, 1, 1, 1};
    graph.EndBuild();
    _app->RunFrame();
    // One quad for each letter. The scene has no sprites, so the count holds the text alone.
    const int glyphs = _app->renderer().lastQuadCount();
    ASSERT_EQ(glyphs, 2);

    text.outlineColor = {1, 0, 0, 1};
    text.outlineWidth = 3;
    _app->RunFrame();
    // One shadow, eight rim copies and the glyphs make ten layers of two quads, 20 in all.
    ASSERT_EQ(_app->renderer().lastQuadCount(), 10 * glyphs);
    const auto& v = _app->renderer().batch().vertices();
    EXPECT_LT(v[0].a, 255) << "the shadow, fainter than the rim";
    for (int copy = 1; copy <= 8; ++copy) {
        // A quad has four vertices, so a layer of two glyphs takes eight: the shadow starts at
        // vertex 0, the rim copies at 8, 16 and so on to 64, and the glyphs at 72.
        const auto& rim = v[static_cast<size_t>(copy * glyphs * 4)];
        EXPECT_EQ(rim.r, 255) << copy;
        EXPECT_EQ(rim.g, 0) << copy;
    }
    // Green tells the white glyphs from the red rim, which has none.
    EXPECT_EQ(v.back().g, 255) << "the glyphs themselves last, in their own colour";
}
