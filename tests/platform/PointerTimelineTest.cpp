/*
 * Feeds recorded input, one JSON object per line, through the parser, the running application and
 * the recorder. Parsing either yields a timeline or fails with a message naming the source and
 * line. A timeline handed to the application is then replayed by frame number, and the tests
 * sample the input state after each frame to see when presses, moves, keys and focus loss appear.
 * The recorder test writes a file and loads it back.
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
    auto timeline = engine::PointerTimeline::Parse("{\"frame\": 3, \"x\": 10, \"y\": 20, \"down\": true}\n"
                                                   "{\"frame\": 5, \"x\": 30, \"y\": 20, \"down\": true}\n"
                                                   "{\"frame\": 6, \"x\": 30, \"y\": 20, \"down\": false}\n",
                                                   "t", error);
    ASSERT_TRUE(timeline) << error;
    t.app().SetPointerTimeline(std::move(*timeline));
    std::vector<std::string> seen;
    // One sample per frame: the frame number, the press or release edges, the held state and x.
    // Frame 4 has no event of its own, so it shows the button still held at the position from
    // frame 3.
    for (int i = 0; i < 7; ++i) {
        t.Frames(1);
        const auto& in = t.app().input();
        seen.push_back(std::to_string(t.app().clock().frameCount()) +
                       (in.GetMouseButtonDown() ? " down" : "") + (in.GetMouseButtonUp() ? " up" : "") +
                       (in.GetMouseButton() ? " held@" : " @") +
                       std::to_string(static_cast<int>(in.mousePosition().x)));
    }
    // The edges last a single frame: "down" shows only in frame 3 although the button stays held
    // through 5, and in frame 6 "up" appears with the button no longer held.
    EXPECT_EQ(seen, (std::vector<std::string>{"1 @0", "2 @0", "3 down held@10", "4 held@10", "5 held@30",
                                              "6 up @30", "7 @30"}));
}

TEST(PointerRecorder, WritesWhatTheTimelineReads) {
    TempDir dir;
    const auto file = dir.path() / "rec.jsonl";
    {
        // The largest 64-bit unsigned value, which a double cannot hold exactly, so a seed passed
        // through floating point would come back changed. The enclosing block destroys the
        // recorder before the file is read.
        engine::PointerRecorder rec(file, 18446744073709551615ULL);
        rec.Record(1, {5, 6}, false);
        rec.Record(2, {5, 6}, false); // unchanged: not written
        // Same position as before, but the button changed, and that alone is enough for a new
        // line.
        rec.Record(3, {5, 6}, true);
        rec.RecordKey(4, engine::Key::Enter);
        rec.RecordFocusLost(5);
    }
    std::string error;
    auto timeline = engine::PointerTimeline::Load(file, error);
    ASSERT_TRUE(timeline) << error;
    EXPECT_EQ(timeline->seed(), 18446744073709551615ULL);
    // Five calls leave four events because the repeat at frame 2 is dropped, so the press from
    // frame 3 is at index 1. The seed is kept apart and does not count as an event.
    ASSERT_EQ(timeline->events().size(), 4u);
    EXPECT_EQ(timeline->events()[1].frame, 3);
    EXPECT_TRUE(timeline->events()[1].down);
    EXPECT_EQ(timeline->events()[2].kind, engine::PointerTimeline::Kind::Key);
    EXPECT_EQ(timeline->events()[2].key, engine::Key::Enter);
    EXPECT_EQ(timeline->events()[3].kind, engine::PointerTimeline::Kind::FocusLost);
    EXPECT_EQ(timeline->events()[3].frame, 5);
}

TEST(PointerTimeline, KeysAndALostFocusAreSeenInTheirFrameOnly) {
    TestApp t;
    std::string error;
    auto timeline = engine::PointerTimeline::Parse("{\"frame\": 2, \"key\": \"Escape\"}\n"
                                                   "{\"frame\": 2, \"key\": \"F11\"}\n"
                                                   "{\"frame\": 4, \"focus\": false}\n"
                                                   "{\"frame\": 5, \"key\": \"Space\"}\n",
                                                   "t", error);
    ASSERT_TRUE(timeline) << error;
    t.app().SetPointerTimeline(std::move(*timeline));
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        t.Frames(1);
        const auto& in = t.app().input();
        std::string frame = std::to_string(t.app().clock().frameCount());
        // Walks the keys in enum order, so two keys pressed in one frame are listed in that order
        // whatever their order in the timeline.
        for (int k = 0; k < engine::kKeyCount; ++k)
            if (in.GetKeyDown(static_cast<engine::Key>(k)))
                frame += std::string(" ") + engine::KeyName(static_cast<engine::Key>(k));
        if (in.focusLostThisFrame()) frame += " focus";
        seen.push_back(frame);
    }
    // Frames 3 and 6 are bare, showing that key presses and focus loss do not linger into the next
    // frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2 Escape F11", "3", "4 focus", "5 Space", "6"}));
}
