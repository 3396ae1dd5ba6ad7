/*
 * Checks recorded input: PointerTimeline reads JSON lines and plays them back by frame number, and
 * PointerRecorder writes such lines. Playback tests parse a text, hand the timeline to a TestApp,
 * run frames one at a time and turn each frame's input into a short string to compare. The
 * recorder tests write a file, close it and load it again. For keys and game-controller buttons, a
 * whole play is recorded in one application and must give the same strings when replayed in a
 * fresh one.
 */
#include "platform/PointerTimeline.h"

#include "support/TestApp.h"

#include <fstream>
#include <gtest/gtest.h>

TEST(PointerTimeline, MalformedLinesAreNamedByNumber) {
    struct Case {
        std::string text;
        std::string error;
    };
    for (const auto& c :
         {Case{
              "{\"frame\": 1, \"x\": 0, \"y\": 0, \"down\": true}\nnope",
              "t:2: not a JSON object (line 1, column 2: syntax error while parsing value - invalid literal; "
              "last read: 'no')"},
          Case{"[1]", "t:1: not a JSON object"},
          Case{"{\"frame\": 1, \"x\": 1e309, \"y\": 0, \"down\": true}",
               "t:1: not a JSON object (line 1, column 23: number overflow parsing '1e309')"},
          Case{"{\"frame\": 1, \"x\": 1e39, \"y\": 0, \"down\": true}",
               "t:1: \"x\" and \"y\" must be finite pixel coordinates"},
          Case{"{\"frame\": 1, \"x\": 0, \"y\": -1e39, \"down\": true}",
               "t:1: \"x\" and \"y\" must be finite pixel coordinates"},
          Case{"{\"frame\": 1, \"x\": 0, \"down\": true}", "t:1: missing \"y\""},
          Case{"{\"frame\": -3, \"x\": 0, \"y\": 0, \"down\": true}",
               "t:1: \"frame\" must be a whole number from 0"},
          Case{"\n{\"frame\": 2, \"x\": 0, \"y\": 0, \"down\": 1}", "t:2: \"down\" must be true or false"},
          Case{"{\"frame\": 1, \"key\": \"Space\", \"down\": \"yes\"}",
               "t:1: \"down\" must be true or false"},
          Case{"{\"frame\": 1, \"wheel\": \"up\"}", "t:1: \"wheel\" must be a finite number of notches"},
          Case{"{\"frame\": 1, \"wheel\": 1e39}", "t:1: \"wheel\" must be a finite number of notches"},
          Case{"{\"seed\": -4}", "t:1: \"seed\" must be a whole number from 0"},
          Case{"{\"seed\": 1.5}", "t:1: \"seed\" must be a whole number from 0"},
          Case{"{\"frame\": 1, \"x\": 0, \"y\": 0, \"down\": true}\n{\"seed\": 4}",
               "t:2: \"seed\" belongs on the first line"}}) {
        std::string error;
        EXPECT_FALSE(engine::PointerTimeline::Parse(c.text, "t", error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(PointerTimeline, ReplaysPressDragAndReleaseOnTheirFrames) {
    TestApp t;
    std::string error;
    // Frame 4 has no line of its own. The state must last until the next line, so the button is
    // still held at 10 there.
    auto timeline = engine::PointerTimeline::Parse("{\"frame\": 3, \"x\": 10, \"y\": 20, \"down\": true}\n"
                                                   "{\"frame\": 5, \"x\": 30, \"y\": 20, \"down\": true}\n"
                                                   "{\"frame\": 6, \"x\": 30, \"y\": 20, \"down\": false}\n",
                                                   "t", error);
    ASSERT_TRUE(timeline) << error;
    t.app().SetPointerTimeline(std::move(*timeline));
    std::vector<std::string> seen;
    // One frame more than the timeline covers, to see that the release is reported once and the
    // place stays.
    for (int i = 0; i < 7; ++i) {
        t.Frames(1);
        const auto& in = t.app().input();
        // Pressed and released are true for one frame, held lasts between them. The frame that
        // presses shows both "down" and "held", and the one that releases shows "up" without
        // "held".
        seen.push_back(std::to_string(t.app().clock().frameCount()) +
                       (in.GetMouseButtonDown() ? " down" : "") + (in.GetMouseButtonUp() ? " up" : "") +
                       (in.GetMouseButton() ? " held@" : " @") +
                       std::to_string(static_cast<int>(in.mousePosition().x)));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1 @0", "2 @0", "3 down held@10", "4 held@10", "5 held@30",
                                              "6 up @30", "7 @30"}));
}

TEST(PointerRecorder, WritesWhatTheTimelineReads) {
    TempDir dir;
    const auto file = dir.path() / "rec.jsonl";
    {
        // The largest 64-bit value. Read by way of a double it would be rounded, so it shows that
        // the seed stays a whole number. The recorder ends with this block, before the file is
        // loaded.
        engine::PointerRecorder rec(file, 18446744073709551615ULL);
        // The first place is written although the button is up and nothing was recorded before it.
        rec.Record(1, {5, 6}, false);
        rec.Record(2, {5, 6}, false); // unchanged: not written
        rec.Record(3, {5, 6}, true);
        rec.RecordKey(4, engine::Key::Enter, true);
        rec.RecordKey(4, engine::Key::Enter, false);
        rec.RecordFocusLost(5);
        rec.RecordScroll(6, -2.5f);
    }
    std::string error;
    auto timeline = engine::PointerTimeline::Load(file, error);
    ASSERT_TRUE(timeline) << error;
    EXPECT_EQ(timeline->seed(), 18446744073709551615ULL);
    // Seven calls give six events, since the unchanged one is dropped. That is why events()[1]
    // below is from frame 3.
    ASSERT_EQ(timeline->events().size(), 6u);
    EXPECT_EQ(timeline->events()[1].frame, 3);
    EXPECT_TRUE(timeline->events()[1].down);
    // Both key events are from frame 4, so the order of the lines alone tells the press from the
    // release.
    for (const size_t i : {2u, 3u}) {
        EXPECT_EQ(timeline->events()[i].kind, engine::PointerTimeline::Kind::Key);
        EXPECT_EQ(timeline->events()[i].key, engine::Key::Enter);
        EXPECT_EQ(timeline->events()[i].down, i == 2) << "the press comes before its release";
    }
    EXPECT_EQ(timeline->events()[4].kind, engine::PointerTimeline::Kind::FocusLost);
    EXPECT_EQ(timeline->events()[4].frame, 5);
    EXPECT_EQ(timeline->events()[5].kind, engine::PointerTimeline::Kind::Wheel);
    // A wheel event has no place of its own and carries its notches in position.x, sign and
    // fraction included.
    EXPECT_EQ(timeline->events()[5].position.x, -2.5f);
}

TEST(PointerTimeline, KeysALostFocusAndTheWheelAreSeenInTheirFrameOnly) {
    TestApp t;
    std::string error;
    // Several lines may share a frame. The two wheel lines of frame 5 add up to 3, and frame 6
    // must be back at 0.
    auto timeline = engine::PointerTimeline::Parse("{\"frame\": 2, \"key\": \"Escape\"}\n"
                                                   "{\"frame\": 2, \"key\": \"F11\"}\n"
                                                   "{\"frame\": 4, \"focus\": false}\n"
                                                   "{\"frame\": 5, \"key\": \"Space\"}\n"
                                                   "{\"frame\": 5, \"wheel\": 1}\n"
                                                   "{\"frame\": 5, \"wheel\": 2}\n",
                                                   "t", error);
    ASSERT_TRUE(timeline) << error;
    t.app().SetPointerTimeline(std::move(*timeline));
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        t.Frames(1);
        const auto& in = t.app().input();
        std::string frame = std::to_string(t.app().clock().frameCount());
        // Keys are listed in the order of the enum, not of the lines in the timeline.
        for (int k = 0; k < engine::kKeyCount; ++k)
            if (in.GetKeyDown(static_cast<engine::Key>(k)))
                frame += std::string(" ") + engine::KeyName(static_cast<engine::Key>(k));
        if (in.focusLostThisFrame()) frame += " focus";
        // The cast drops fractions, which is enough here because the timeline uses whole notches.
        if (in.scrollThisFrame() != 0)
            frame += " wheel " + std::to_string(static_cast<int>(in.scrollThisFrame()));
        seen.push_back(frame);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2 Escape F11", "3", "4 focus", "5 Space wheel 3", "6"}));
}

// The edges of one frame's keys or buttons: " Name+" (pressed), " Name-" (released), " Name" (held).
template <class Button, class Name, class Down, class Up, class Held>
std::string Edges(int count, Name name, Down down, Up up, Held held) {
    // A key both pressed and released within one frame gets "+-". Held alone adds no sign, so a
    // press that goes on to be held shows just "+" in its first frame.
    std::string edges;
    for (int i = 0; i < count; ++i) {
        const auto b = static_cast<Button>(i);
        // All three are asked, because a key let go in this frame is no longer held and would be
        // lost if held alone were checked.
        if (!down(b) && !up(b) && !held(b)) continue;
        edges += std::string(" ") + name(b) + (down(b) ? "+" : "") + (up(b) ? "-" : "");
    }
    return edges;
}

// Every frame's key edges, as a list of "frame Key+" (pressed), "Key-" (released) and "Key" (held).
std::vector<std::string> KeyFrames(engine::Application& app, int frames) {
    // Takes the application itself, so it serves both a TestApp's and one set up to record. The
    // input is read right after each frame, while that frame's edges still stand.
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        app.RunFrame();
        const auto& in = app.input();
        seen.push_back(std::to_string(app.clock().frameCount()) +
                       Edges<engine::Key>(
                           engine::kKeyCount, engine::KeyName, [&](auto k) { return in.GetKeyDown(k); },
                           [&](auto k) { return in.GetKeyUp(k); }, [&](auto k) { return in.GetKey(k); }));
    }
    return seen;
}

TEST(PointerTimeline, KeysAreHeldFromTheirPressToTheirRelease) {
    TestApp t;
    std::string error;
    // The second Space press falls while the key is held and must give no edge. The three Up lines
    // share frame 6, but a frame can show one press of a key: the tap fills frame 6, the second
    // press moves to frame 7, and frame 8 shows it held.
    auto timeline = engine::PointerTimeline::Parse("{\"frame\": 2, \"key\": \"Space\", \"down\": true}\n"
                                                   "{\"frame\": 3, \"key\": \"Left\"}\n"
                                                   "{\"frame\": 4, \"key\": \"Space\", \"down\": true}\n"
                                                   "{\"frame\": 5, \"key\": \"Space\", \"down\": false}\n"
                                                   "{\"frame\": 6, \"key\": \"Up\", \"down\": true}\n"
                                                   "{\"frame\": 6, \"key\": \"Up\", \"down\": false}\n"
                                                   "{\"frame\": 6, \"key\": \"Up\", \"down\": true}\n",
                                                   "t", error);
    ASSERT_TRUE(timeline) << error;
    t.app().SetPointerTimeline(std::move(*timeline));
    EXPECT_EQ(KeyFrames(t.app(), 8), (std::vector<std::string>{"1", "2 Space+", "3 Space Left+-", "4 Space",
                                                               "5 Space-", "6 Up+-", "7 Up+", "8 Up"}))
        << "a line without \"down\" taps; a press while held is no new press; a tap and a press in one "
           "frame are two presses";
}

TEST(PointerRecorder, AKeyboardPlayReplaysItsEdgesExactly) {
    TempDir dir;
    const auto file = dir.path() / "keys.jsonl";
    std::vector<std::string> played;
    {
        // Declared before the application and so destroyed after it.
        engine::CaptureLogSink log;
        engine::AppConfig config = TestApp::Config({});
        // With this set the application records the input it is given while it runs; no recorder
        // is made here.
        config.recordFile = file;
        engine::Application app(config);
        auto& in = app.input();
        // Changes as the window reports them between frames, some quicker than a frame.
        const std::vector<std::vector<std::pair<engine::Key, bool>>> steps{
            {{engine::Key::Space, true}},
            {},
            {{engine::Key::Right, true}, {engine::Key::Right, false}, {engine::Key::Right, true}},
            {{engine::Key::Right, false}},
            {{engine::Key::Space, false}, {engine::Key::Space, true}},
            {{engine::Key::Space, false}},
            {}};
        // The changes of one step go in before its frame runs, as if they had come since the last
        // one. An empty step still runs its frame, so played has one entry per step.
        for (const auto& step : steps) {
            for (const auto& [key, down] : step) in.SetKey(key, down);
            const auto seen = KeyFrames(app, 1);
            played.push_back(seen.front());
        }
    }
    std::string error;
    // The recording application ended with the block above, so its file is complete when it is
    // loaded.
    auto timeline = engine::PointerTimeline::Load(file, error);
    ASSERT_TRUE(timeline) << error;
    TestApp replay;
    replay.app().SetPointerTimeline(std::move(*timeline));
    // Both applications count frames from 1 and run equally many, so the strings can be compared
    // with their frame numbers.
    EXPECT_EQ(KeyFrames(replay.app(), static_cast<int>(played.size())), played);
    // Index 4 is frame 5. Space was let go and pressed again before it, but the frame shows just
    // the release; the press is left for the next one.
    EXPECT_EQ(played[4], "5 Space-") << "a release and a new press between two frames take a frame each";
}

// Every frame's game-controller buttons, written as KeyFrames writes the keys.
std::vector<std::string> ButtonFrames(engine::Application& app, int frames) {
    // The same Edges as for the keys, so the signs mean the same and the key and button tests can
    // be read alike.
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        app.RunFrame();
        const auto& in = app.input();
        seen.push_back(
            std::to_string(app.clock().frameCount()) +
            Edges<engine::PadButton>(
                engine::kPadButtonCount, engine::PadButtonName, [&](auto b) { return in.GetButtonDown(b); },
                [&](auto b) { return in.GetButtonUp(b); }, [&](auto b) { return in.GetButton(b); }));
    }
    return seen;
}

TEST(PointerRecorder, AGamepadPlayReplaysItsButtonsExactly) {
    TempDir dir;
    const auto file = dir.path() / "pad.jsonl";
    std::vector<std::string> played;
    {
        engine::CaptureLogSink log;
        engine::AppConfig config = TestApp::Config({});
        config.recordFile = file;
        engine::Application app(config);
        auto& in = app.input();
        using engine::PadButton;
        const std::vector<std::vector<std::pair<PadButton, bool>>> steps{
            {{PadButton::A, true}},
            {{PadButton::Right, true}, {PadButton::Right, false}},
            {{PadButton::Up, true}},
            {{PadButton::Up, false}, {PadButton::A, false}},
            {{PadButton::Start, true}, {PadButton::Start, false}, {PadButton::Start, true}},
            {{PadButton::Start, false}},
            {}};
        // As with the keys, a step's changes are set first and then one frame is run. The steps
        // mix a held button, a tap while another is held, and two releases in one frame.
        for (const auto& step : steps) {
            for (const auto& [button, down] : step) in.SetButton(button, down);
            played.push_back(ButtonFrames(app, 1).front());
        }
    }
    std::string error;
    auto timeline = engine::PointerTimeline::Load(file, error);
    ASSERT_TRUE(timeline) << error;
    TestApp replay;
    replay.app().SetPointerTimeline(std::move(*timeline));
    EXPECT_EQ(ButtonFrames(replay.app(), static_cast<int>(played.size())), played);
    // Index 1 is frame 2. A is still held from the first step and gets no sign, while Right was
    // pressed and released before the frame ran.
    EXPECT_EQ(played[1], "2 A Right+-")
        << "a button tapped between two frames is pressed and released in one";
}

TEST(PointerTimeline, AButtonLineNamesAButtonTheGameKnowsAndTapsWithoutDown) {
    struct Case {
        std::string line;
        std::string error;
    };
    // An unknown name and a number in its place get the same message. As with keys, "down" may be
    // left out but must be true or false when given, and a line without a frame is refused.
    for (const auto& c :
         {Case{"{\"frame\": 1, \"button\": \"Z\"}",
               "t:1: \"button\" must name a game-controller button, such as \"A\" or \"Start\""},
          Case{"{\"frame\": 1, \"button\": 3}",
               "t:1: \"button\" must name a game-controller button, such as \"A\" or \"Start\""},
          Case{"{\"frame\": 1, \"button\": \"A\", \"down\": 1}", "t:1: \"down\" must be true or false"},
          Case{"{\"button\": \"A\"}", "t:1: missing \"frame\""}}) {
        std::string error;
        EXPECT_FALSE(engine::PointerTimeline::Parse(c.line, "t", error)) << c.line;
        EXPECT_EQ(error, c.error);
    }
    TestApp t;
    std::string error;
    auto timeline = engine::PointerTimeline::Parse("{\"frame\": 2, \"button\": \"Start\"}\n"
                                                   "{\"frame\": 3, \"button\": \"B\", \"down\": true}\n",
                                                   "t", error);
    ASSERT_TRUE(timeline) << error;
    t.app().SetPointerTimeline(std::move(*timeline));
    // Start has no "down" and is tapped within frame 2. B is pressed without a line to release it,
    // so it is still held in frame 4.
    EXPECT_EQ(ButtonFrames(t.app(), 4), (std::vector<std::string>{"1", "2 Start+-", "3 B+", "4 B"}));
}
