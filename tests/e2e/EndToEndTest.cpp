/*
 * Runs the built game as a separate process and judges it by what it leaves behind: exit status,
 * terminal output, log, analytics, settings, state dumps and pictures. Where the input depends on
 * the board, a first run dumps the settled pieces, two that touch are picked from the dump, and a
 * file of frame-stamped events drives a second run. That works only while both runs share the
 * seed, the level played and the assets, and while the drag starts after the dumped frame. Runs
 * that keep data get a temporary folder, and the tests that open a window are skipped without a
 * display.
 */
#include "RunChainpop.h"
#include "support/TestApp.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <png.h>
#include <set>
#include <tuple>

namespace {

// What a screenshot or plot is judged by. A picture that could not be read keeps size 0 by 0 and
// no colours, so the size and colour checks fail on it without a separate error path.
struct Picture {
    unsigned width = 0, height = 0;
    std::set<uint32_t> colours;
};

// Decodes in libpng's two steps, and fills in the size only after the pixels have been read, so a
// file cut short in the middle looks just like a missing one to the caller.
Picture ReadPng(const std::filesystem::path& file) {
    Picture picture;
    // The braces zero the whole struct, which libpng needs before the first call; the version must
    // be set by hand as well or the read is refused.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return picture;
    // The format has to be chosen between the two calls: PNG_IMAGE_SIZE works out the buffer from
    // it, four bytes a pixel here, and the second call converts the file's own format to it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return picture;
    picture.width = image.width;
    picture.height = image.height;
    // Looks at every seventh pixel, 28 bytes apart, so a 540 by 960 picture gives about 74,000
    // samples. The colour count is therefore a lower bound. Writing the test as i + 3 < size, not
    // i < size - 3, keeps an empty buffer from wrapping round to a huge bound.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 7)
        picture.colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    return picture;
}

// Two selectable pieces of one colour (of `colourId`, unless it is -1) close enough for a drag to
// join them; none when the board has no such pair.
std::pair<const nlohmann::json*, const nlohmann::json*> TouchingPair(const nlohmann::json& pieces,
                                                                     int colourId = -1) {
    // Starting j after i tries each pair once and never a piece with itself; the first match in
    // the dump's order wins, so the same dump gives the same pair.
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            // These refer into the caller's array, and their addresses are what is returned, so
            // the array must outlive the use of the pair.
            const auto &p = pieces[i], &q = pieces[j];
            // The distance is taken in the board's x and y, while the drags are aimed with the
            // screenX and screenY of the same pieces; the two must not be mixed.
            const float dx = p["x"].get<float>() - q["x"].get<float>(),
                        dy = p["y"].get<float>() - q["y"].get<float>();
            // The bound is on the squared distance, which saves a root: 2200 is a distance of
            // about 46.9. Pieces 30 apart in x and 35 in y give 900 + 1225 = 2125 and pass; 35
            // apart both ways gives 2450 and does not.
            if (p["colorId"] == q["colorId"] && (colourId < 0 || p["colorId"] == colourId) &&
                p["selectable"] && q["selectable"] && dx * dx + dy * dy < 2200)
                return {&p, &q};
        }
    // Callers must test the first pointer before following either; both are null together.
    return {nullptr, nullptr};
}

// Asks only whether the variable is set, without trying to connect, so a value that leads to no
// display lets the test run and fail, not skip.
bool HasDisplay() {
    return std::getenv("DISPLAY") != nullptr;
}

} // namespace

TEST(EndToEnd, HeadlessRunGoesFromTheLoadingSceneToTheGame) {
    TempDir data;
    const Outcome run = Chainpop("--headless --seed 1 --frames 180 --data-dir " + data.path().string());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string log = Read(data.path() / "chainpop.log");
    // The texts are matched letter for letter, so a change to one of these log lines, even to its
    // spelling, has to be made here too.
    const size_t awake = log.find("SceneLoader Awake");
    const size_t owner = log.find("StaticSceneLoader new owner assigned... scene:Loading");
    const size_t profile = log.find(" ms) Loading completed");
    const size_t disabled = log.find("SceneLoader Disbaled");
    // A line that is missing gives npos, the largest size_t. As each position must be below the
    // next and the last one must not be npos, the four checks together prove that all the lines
    // are there and in this order.
    EXPECT_LT(awake, owner);
    EXPECT_LT(owner, profile);
    EXPECT_LT(profile, disabled);
    EXPECT_NE(disabled, std::string::npos) << log;
}

TEST(EndToEnd, TheTerminalGetsTheLoadersLinesOnlyWhenVerbose) {
    TempDir data;
    const std::string args = "--headless --seed 1 --frames 30 --data-dir " + data.path().string();
    const Outcome quiet = Chainpop(args);
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    // Compared with the empty string, so any stray line on the terminal fails, while the check
    // below shows that the same line did go to the log.
    EXPECT_EQ(quiet.output, "");
    EXPECT_NE(Read(data.path() / "chainpop.log").find("SceneLoader Awake"), std::string::npos);
    // Shares the data folder with the quiet run. That does no harm, because this time the terminal
    // is examined and not the log, which may still hold the earlier run's line.
    const Outcome verbose = Chainpop(args + " --verbose");
    ASSERT_EQ(verbose.status, 0) << verbose.output;
    EXPECT_NE(verbose.output.find("SceneLoader Awake"), std::string::npos) << verbose.output;
}

TEST(EndToEnd, WithoutASoundDeviceTheWarningSaysSo) {
    if (!HasDisplay()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    TempDir data;
    // A back end that does not exist leaves OpenAL without any device.
    const Outcome run = Chainpop("--seed 1 --frames 5 --data-dir " + data.path().string(),
                                 "env ALSOFT_DRIVERS=no-such-backend");
    ASSERT_EQ(run.status, 0) << run.output;
    // Equality, not a search: a warning printed twice, or a second message beside it, fails as
    // well.
    EXPECT_EQ(run.output, "[warning] No sound device found; playing without sound\n");
}

TEST(EndToEnd, DumpedBoardIsLevelOneAndTheSameInAFreshDataFolder) {
    TempDir first, second;
    // Each run starts in an empty folder of its own, so nothing stored by the first can be the
    // reason the second sets up the same board.
    for (const auto* dir : {&first, &second}) {
        const Outcome run =
            Chainpop("--headless --seed 1 --level 1 --frames 300 --data-dir " + dir->path().string() +
                     " --dump-state " + (dir->path() / "s.json").string());
        ASSERT_EQ(run.status, 0) << run.output;
    }
    const auto a = ReadJson(first.path() / "s.json"), b = ReadJson(second.path() / "s.json");
    EXPECT_EQ(a["level"], 1);
    EXPECT_FALSE(a["goals"].empty());
    EXPECT_FALSE(a["pieces"].empty());
    // Compares the whole arrays, including the order of the pieces and every number in them after
    // 300 frames, so it covers the movement as well as the set-up.
    EXPECT_EQ(a["pieces"], b["pieces"]);
    EXPECT_NE(Read(first.path() / "analytics.jsonl").find(R"({"event":"game_started","level":"Level1"})"),
              std::string::npos);
}

TEST(EndToEnd, ReplayedDragAcrossTwoTouchingPiecesSpendsOneMove) {
    TempDir dir;
    // The probe run: it gets no input and only tells where the pieces lie at frame 260. The drag
    // below starts at 262, and the two runs use separate data folders so that the first leaves
    // nothing for the second to find.
    ASSERT_EQ(Chainpop("--headless --seed 1 --level 1 --frames 260 --data-dir " +
                       (dir.path() / "a").string() + " --dump-state " + (dir.path() / "before.json").string())
                  .status,
              0);
    const auto before = ReadJson(dir.path() / "before.json");
    const auto [a, b] = TouchingPair(before["pieces"]);
    ASSERT_TRUE(a) << "no touching pair on the settled board";
    std::ofstream input(dir.path() / "drag.jsonl");
    // Writes one event a line, taking the place from the screen coordinates of `at`, which may be
    // a dumped piece or a made-up point. The first call gives
    // {"down":true,"frame":20,"x":270,"y":480}, the keys being sorted by the library.
    auto line = [&](int frame, const nlohmann::json& at, bool down) {
        input << nlohmann::json{{"frame", frame}, {"x", at["screenX"]}, {"y", at["screenY"]}, {"down", down}}
                     .dump()
              << "\n";
    };
    line(20, {{"screenX", 270}, {"screenY", 480}}, true); // the tap that dismisses the start dialog
    line(22, {{"screenX", 270}, {"screenY", 480}}, false);
    // One drag in three events: pressed on the first piece, still down on the second four frames
    // later, and let go there. A release between the two would make it two taps.
    line(262, *a, true);
    line(266, *b, true);
    line(270, *b, false);
    // The stream is still in scope, so without this the events could sit in its buffer while the
    // game reads a short or empty file.
    input.close();
    const Outcome run = Chainpop(
        "--headless --seed 1 --level 1 --frames 330 --data-dir " + (dir.path() / "b").string() + " --input " +
        (dir.path() / "drag.jsonl").string() + " --dump-state " + (dir.path() / "after.json").string());
    ASSERT_EQ(run.status, 0) << run.output;
    const auto after = ReadJson(dir.path() / "after.json");
    EXPECT_EQ(after["movesLeft"], before["movesLeft"].get<int>() - 1);
    EXPECT_FALSE(after["tapToPlayShown"]);
    // The pair may be of any colour, so the test can't know which goal it counts for; adding up
    // all the goals finds the two pieces wherever they went.
    int collected = 0;
    for (const auto& goal : after["goals"]) collected += goal["collected"].get<int>();
    EXPECT_EQ(collected, 2);
}

TEST(EndToEnd, MalformedInputLineIsNamed) {
    TempDir dir;
    std::ofstream(dir.path() / "bad.jsonl") << "{\"frame\": 1, \"x\": 0, \"y\": 0, \"down\": true}\n{oops\n";
    const Outcome run = Chainpop("--headless --frames 5 --data-dir " + dir.path().string() + " --input " +
                                 (dir.path() / "bad.jsonl").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("bad.jsonl:2: not a JSON object"), std::string::npos) << run.output;
}

TEST(EndToEnd, CheckLevelsAcceptsTheShippedCatalogueAndNamesFaults) {
    const std::filesystem::path assets = CHAINPOP_SOURCE_ASSETS;
    EXPECT_EQ(Chainpop("--check-levels " + (assets / "catalogue.json").string()).status, 0);

    TempDir dir;
    auto catalogue = ReadJson(assets / "catalogue.json");
    // With n levels the valid indexes run from 0 to n - 1, so n + 3 is past the end whatever the
    // number of shipped levels becomes.
    catalogue["repeatFromIndex"] = catalogue["levels"].size() + 3;
    std::ofstream(dir.path() / "catalogue.json") << catalogue.dump(2);
    // This run names no limits file, so a copy goes beside the altered catalogue; the broken one
    // below is checked with --limits instead.
    std::filesystem::copy_file(assets / "limits.json", dir.path() / "limits.json");
    Outcome run = Chainpop("--check-levels " + (dir.path() / "catalogue.json").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("repeatFromIndex"), std::string::npos) << run.output;

    // The stray comma stands on the third line of this text, which is the line the message must
    // give.
    std::ofstream(dir.path() / "broken.json") << "{\n  \"levels\": [\n    {,}\n  ]\n}\n";
    run = Chainpop("--check-levels " + (dir.path() / "broken.json").string() + " --limits " +
                   (assets / "limits.json").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("line 3"), std::string::npos) << run.output;
}

TEST(EndToEnd, ABrokenClipTableStopsStartUpNamingTheFile) {
    TempDir dir;
    const std::filesystem::path shipped = CHAINPOP_SOURCE_ASSETS;
    // All the other data files are good copies, so the start can fail only over the clip table
    // written next.
    for (const char* file :
         {"catalogue.json", "limits.json", "feedback.json", "shooter.json", "shooter-limits.json"})
        std::filesystem::copy_file(shipped / file, dir.path() / file);
    std::ofstream(dir.path() / "sounds.json") << R"({"clips": [{"id": "NOPE", "file": "x.wav"}]})";
    const Outcome run = Chainpop("--headless --frames 5 --assets " + dir.path().string() + " --data-dir " +
                                 (dir.path() / "data").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("sounds.json: clips[0].id"), std::string::npos) << run.output;
}

TEST(EndToEnd, BadArgumentsGetTheUsageAndStatusTwo) {
    // The strings are put on a shell line, which is why the empty folder name and the last entry
    // carry their own quotes. The last one holds real escape and bell bytes, which would retitle
    // and clear a terminal if the error message repeated them as they are.
    for (const char* args : {"--frobnicate", "--frames ten", "--window 12", "--analyse-levels 3-1",
                             "--analyse-levels 1-2 --skill 1.5", "--autoplay --plays 3",
                             "--analyse-levels 1-2 --seed 4", "--data-dir ''", "'\x1b]2;owned\x07\x1b[2J'"}) {
        const Outcome run = Chainpop(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.output.find("usage: chainpop"), std::string::npos) << args;
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
    }
}

TEST(EndToEnd, WithoutADisplayTheGameSaysSoAndPointsToHeadless) {
    TempDir dir;
    // Takes both variables away from the child alone, so the test gives the same result on a
    // desktop as on a machine without a screen.
    const Outcome run =
        Chainpop("--frames 5 --data-dir " + dir.path().string(), "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

TEST(EndToEnd, ScreenshotsOfTheGameAndTheShowcaseShowTheirScenes) {
    if (!HasDisplay()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    // The empty string asks for no scene and so covers the one the game opens by itself.
    for (const char* scene : {"", "--scene showcase", "--scene shooter"}) {
        TempDir dir;
        const auto png = dir.path() / "shot.png";
        const Outcome run = Chainpop(std::string(scene) + " --seed 1 --frames 60 --data-dir " +
                                     dir.path().string() + " --screenshot " + png.string());
        ASSERT_EQ(run.status, 0) << scene << run.output;
        const Picture picture = ReadPng(png);
        EXPECT_EQ(picture.width, 540u) << scene;
        EXPECT_EQ(picture.height, 960u) << scene;
        // A blank or nearly plain frame holds few colours. A picture that could not be read has
        // none and fails here too.
        EXPECT_GT(picture.colours.size(), 200u) << scene << ": the frame looks blank";
    }
}

namespace {

// An assets folder with the shipped sounds and words and a one-level catalogue.
void WriteOneLevelAssets(const std::filesystem::path& dir, int moves, int goal) {
    const std::filesystem::path shipped = CHAINPOP_SOURCE_ASSETS;
    // The link keeps its target as written, and a relative one would be looked up from the
    // temporary folder, so the shipped path has to be absolute.
    std::filesystem::create_directory_symlink(shipped / "sounds", dir / "sounds");
    for (const char* file :
         {"sounds.json", "feedback.json", "limits.json", "shooter.json", "shooter-limits.json"})
        std::filesystem::copy_file(shipped / file, dir / file);
    // Starts from the shipped catalogue so that the board shapes and other settings stay valid,
    // and swaps only the list of levels.
    auto catalogue = ReadJson(shipped / "catalogue.json");
    // With a single level, 0 is the only index inside the list.
    catalogue["repeatFromIndex"] = 0;
    catalogue["levels"] =
        nlohmann::json::array({{{"moves", moves},
                                {"boardShapeTemplate", "BoardClassic"},
                                {"randomizeColors", false},
                                {"recipe",
                                 {{{"shape", "PieceCircle"}, {"value", goal}, {"colorId", 1}},
                                  {{"shape", "PieceStar"}, {"value", 40}, {"colorId", 5}}}}}});
    // A goal of two circles can be met by one drag, but the 40 stars could not, so the star goal
    // is dropped to let the level be won. With a larger goal it stays, and the level remains out
    // of reach of one drag.
    if (goal <= 2) catalogue["levels"][0]["recipe"].erase(1);
    std::ofstream(dir / "catalogue.json") << catalogue.dump(2);
}

// A tap on the start dialog, then a drag across two touching circles of the settled board.
void WriteDragOfTwoCircles(const std::filesystem::path& assets, const std::filesystem::path& dir,
                           const std::filesystem::path& input) {
    // ASSERT macros may stand only in a function returning void, and they leave this function, not
    // the test that called it. The seed, level and assets must match the run the events are meant
    // for.
    ASSERT_EQ(Chainpop("--headless --seed 1 --level 1 --frames 260 --assets " + assets.string() +
                       " --data-dir " + (dir / "probe").string() + " --dump-state " +
                       (dir / "probe.json").string())
                  .status,
              0);
    // `auto` copies the pieces out of the temporary document, so the pointers found in them stay
    // good to the end of the function.
    const auto pieces = ReadJson(dir / "probe.json")["pieces"];
    // Colour 1 is the one the catalogue above gives to the circle goal.
    const auto [p, q] = TouchingPair(pieces, 1);
    ASSERT_TRUE(p) << "no touching pair of circles";
    std::ofstream out(input);
    for (const auto& [frame, at, down] :
         {std::tuple{20, nlohmann::json{{"screenX", 270}, {"screenY", 480}}, true},
          std::tuple{22, nlohmann::json{{"screenX", 270}, {"screenY", 480}}, false},
          std::tuple{262, *p, true}, std::tuple{266, *q, true}, std::tuple{270, *q, false}})
        out << nlohmann::json{{"frame", frame}, {"x", at["screenX"]}, {"y", at["screenY"]}, {"down", down}}
                   .dump()
            << "\n";
}

} // namespace

TEST(EndToEnd, RecordedInputPlaysALevelToAWinAndToALossInTheWindow) {
    if (!HasDisplay()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    struct Case {
        int moves, goal;
        bool won;
    };
    // The same drag decides both cases. Two circles meet a goal of 2 with moves to spare; with a
    // goal of 10 and a single move they leave 8 missing and nothing to play with.
    for (const Case c : {Case{3, 2, true}, Case{1, 10, false}}) {
        TempDir dir;
        const auto assets = dir.path() / "assets";
        std::filesystem::create_directory(assets);
        WriteOneLevelAssets(assets, c.moves, c.goal);
        WriteDragOfTwoCircles(assets, dir.path(), dir.path() / "play.jsonl");
        const Outcome run =
            Chainpop("--seed 1 --level 1 --frames 360 --assets " + assets.string() + " --data-dir " +
                     (dir.path() / "data").string() + " --input " + (dir.path() / "play.jsonl").string() +
                     " --dump-state " + (dir.path() / "end.json").string() + " --screenshot " +
                     (dir.path() / "end.png").string());
        ASSERT_EQ(run.status, 0) << run.output;
        const auto end = ReadJson(dir.path() / "end.json");
        // The two flags are checked as opposites, so a level still undecided at frame 360, with
        // both false, passes neither case.
        EXPECT_EQ(end["won"], c.won);
        EXPECT_EQ(end["failed"], !c.won);
        const std::string analytics = Read(dir.path() / "data" / "analytics.jsonl");
        EXPECT_NE(analytics.find(c.won ? R"("completed":true)" : R"("completed":false)"), std::string::npos)
            << analytics;
        EXPECT_GT(ReadPng(dir.path() / "end.png").colours.size(), 200u);
    }
}

namespace {

// The goals and pieces a headless run sets up for level 60, past the catalogue's end.
nlohmann::json TailLevel(const std::filesystem::path& dir, const std::string& args) {
    std::filesystem::create_directories(dir);
    const Outcome run = Chainpop("--headless --level 60 --frames 200 --data-dir " + dir.string() +
                                 " --dump-state " + (dir / "s.json").string() + " " + args);
    // The function returns a value, so only the non-fatal EXPECT can be used here.
    EXPECT_EQ(run.status, 0) << run.output;
    const auto state = ReadJson(dir / "s.json");
    EXPECT_EQ(state["level"], 60);
    // Makes a two-element array of the goals and the pieces, so that callers can compare whole
    // levels with a single ==.
    return {state["goals"], state["pieces"]};
}

} // namespace

TEST(EndToEnd, LevelsPastTheCatalogueDifferByLaunchUnlessTheSeedIsGiven) {
    TempDir dir;
    // Three launches, because two random ones may agree by chance; the check fails only if all
    // three are the same.
    const auto free1 = TailLevel(dir.path() / "free1", ""), free2 = TailLevel(dir.path() / "free2", ""),
               free3 = TailLevel(dir.path() / "free3", "");
    EXPECT_FALSE(free1 == free2 && free2 == free3) << "three unseeded launches played the same level";

    const auto rec = dir.path() / "rec.jsonl";
    const auto seeded = TailLevel(dir.path() / "seeded1", "--seed 4242 --record " + rec.string());
    EXPECT_EQ(seeded, TailLevel(dir.path() / "seeded2", "--seed 4242"));
    // The recording opens with the seed it was played with. That is why the replay below needs no
    // --seed to arrive at the same level.
    EXPECT_TRUE(Read(rec).starts_with("{\"seed\": 4242}\n")) << Read(rec);
    EXPECT_EQ(seeded, TailLevel(dir.path() / "replay", "--input " + rec.string()));
    EXPECT_NE(seeded, TailLevel(dir.path() / "other", "--seed 4243"));
}

namespace {

// A timeline of keys, taps and drags, one event a line, on disk as soon as it is added.
class Timeline {
public:
    // Callers add their events in rising frame order; nothing here sorts them.
    explicit Timeline(const std::filesystem::path& file) : _out(file) {}
    Timeline& Key(int frame, const char* key) {
        _out << nlohmann::json{{"frame", frame}, {"key", key}}.dump() << std::endl;
        return *this;
    }
    Timeline& FocusLost(int frame) {
        _out << nlohmann::json{{"frame", frame}, {"focus", false}}.dump() << std::endl;
        return *this;
    }
    // Takes JSON values so that coordinates read from a dump go out again unchanged, beside plain
    // numbers from the tests.
    Timeline& Pointer(int frame, const nlohmann::json& x, const nlohmann::json& y, bool down) {
        _out << nlohmann::json{{"frame", frame}, {"x", x}, {"y", y}, {"down", down}}.dump() << std::endl;
        return *this;
    }
    // A press and its release two frames later at the same spot, so the next event should come at
    // least three frames after the press: Tap(80, ...) is over at 82.
    Timeline& Tap(int frame, float x, float y) {
        return Pointer(frame, x, y, true).Pointer(frame + 2, x, y, false);
    }

private:
    std::ofstream _out;
};

} // namespace

TEST(EndToEnd, LevelFlagStartsStraightInAndLeavesTheStoredProgressAlone) {
    TempDir dir;
    // Written before stars and scores were kept.
    std::ofstream(dir.path() / "settings.json") << R"({"CurrentLevel": 3, "_audio_settings": 1})";
    // The home screen has no level behind it: none is set up, and none reported, before PLAY.
    for (const auto& [args, screen, level] :
         {std::tuple{"", "home", nlohmann::json()}, std::tuple{"--level 6", "ready", nlohmann::json(6)}}) {
        // The events are compared as a whole file below, so those of the first run must not be
        // there for the second.
        std::filesystem::remove(dir.path() / "analytics.jsonl");
        const Outcome run =
            Chainpop(std::string("--headless --seed 1 --frames 90 ") + args + " --data-dir " +
                     dir.path().string() + " --dump-state " + (dir.path() / "s.json").string());
        ASSERT_EQ(run.status, 0) << run.output;
        const auto state = ReadJson(dir.path() / "s.json");
        EXPECT_EQ(state["screen"], screen) << args;
        // A missing key reads as null here, which is what the home case expects, so a dump without
        // a level matches it.
        EXPECT_EQ(state.value("level", nlohmann::json()), level) << args;
        const std::string started =
            level.is_null() ? "" : "{\"event\":\"game_started\",\"level\":\"Level6\"}\n";
        EXPECT_EQ(Read(dir.path() / "analytics.jsonl"), started) << args;
    }
    // Read after both runs: playing level 6 by the flag must have left the stored 3 alone.
    const auto stored = ReadJson(dir.path() / "settings.json");
    EXPECT_EQ(stored["CurrentLevel"], 3);
    EXPECT_EQ(stored["_audio_settings"], 1);
    for (const char* bad : {"--level 0", "--level two", "--level"}) EXPECT_EQ(Chainpop(bad).status, 2) << bad;
}

TEST(EndToEnd, EscapeAndLosingTheFocusPauseAndTheDumpNamesTheButtons) {
    struct Case {
        const char* what;
        bool focus;
    };
    for (const Case c : {Case{"Esc", false}, Case{"focus lost", true}}) {
        TempDir dir;
        Timeline input(dir.path() / "in.jsonl");
        // Closes the start dialog long before frame 100, so that what is paused is a game in play.
        input.Tap(20, 270, 480);
        if (c.focus)
            input.FocusLost(100);
        else
            input.Key(100, "Escape");
        const Outcome run = Chainpop("--headless --seed 1 --level 1 --frames 140 --data-dir " +
                                     dir.path().string() + " --input " + (dir.path() / "in.jsonl").string() +
                                     " --dump-state " + (dir.path() / "s.json").string());
        ASSERT_EQ(run.status, 0) << run.output;
        const auto state = ReadJson(dir.path() / "s.json");
        EXPECT_EQ(state["screen"], "pause") << c.what;
        EXPECT_TRUE(state["paused"]) << c.what;
        // The dump also says whether each button can be reached. Comparing the whole set catches a
        // button behind the pause screen that still answers as well as one that is missing.
        std::set<std::string> reachable;
        for (const auto& b : state["buttons"])
            if (b["reachable"]) reachable.insert(b["label"].get<std::string>());
        EXPECT_EQ(reachable, (std::set<std::string>{"RESUME", "RESTART", "HOME"})) << c.what;
    }
}

TEST(EndToEnd, RecordedInputGoesFromHomeThroughAPauseToAWinWhoseStarsTheMapReplays) {
    TempDir dir;
    const auto assets = dir.path() / "assets";
    std::filesystem::create_directory(assets);
    WriteOneLevelAssets(assets, 3, 2);
    // The board has long settled by the drag, so a pause before it leaves the pieces where the probe saw
    // them.
    ASSERT_EQ(Chainpop("--headless --seed 1 --level 1 --frames 400 --assets " + assets.string() +
                       " --data-dir " + (dir.path() / "probe").string() + " --dump-state " +
                       (dir.path() / "probe.json").string())
                  .status,
              0);
    const auto probe = ReadJson(dir.path() / "probe.json");
    const auto [a, b] = TouchingPair(probe["pieces"], 1);
    ASSERT_TRUE(a) << "no touching pair of circles";
    // Play starts at 40 and stands still for some 50 frames between the pause at 120 and the
    // Escape at 170, so the drag at 470 comes about 380 running frames in, close to the 400 of the
    // probe.
    Timeline input(dir.path() / "play.jsonl");
    input
        .Key(40, "Enter")     // home: PLAY
        .Tap(80, 270, 480)    // the start dialog
        .Tap(120, 42.5f, 925) // the pause button on the HUD
        .Key(170, "Escape")   // resume
        .Pointer(470, (*a)["screenX"], (*a)["screenY"], true)
        .Pointer(474, (*b)["screenX"], (*b)["screenY"], true)
        .Pointer(478, (*b)["screenX"], (*b)["screenY"], false)
        .Key(600, "Tab") // the win dialog: NEXT, then HOME
        .Key(601, "Enter")
        .Key(660, "Tab") // home: AIM & SHOOT, then LEVELS
        .Key(661, "Tab")
        .Key(662, "Enter")
        .Key(720, "Down") // the map: from level 2, the one reached, to level 1
        .Key(722, "Enter");
    const Outcome run =
        Chainpop("--headless --seed 1 --frames 800 --assets " + assets.string() + " --data-dir " +
                 (dir.path() / "data").string() + " --input " + (dir.path() / "play.jsonl").string() +
                 " --dump-state " + (dir.path() / "end.json").string());
    ASSERT_EQ(run.status, 0) << run.output;
    const auto end = ReadJson(dir.path() / "end.json");
    EXPECT_EQ(end["screen"], "ready");
    EXPECT_EQ(end["level"], 1) << "replayed from the map";
    const auto stored = ReadJson(dir.path() / "data" / "settings.json");
    // Starting level 1 again from the map must not take the reached level back from 2.
    EXPECT_EQ(stored["CurrentLevel"], 2);
    EXPECT_EQ(stored["Stars_1"], 3) << "two of three moves left over";
    // The sum is 120, for a play that collected two pieces and had two of its three moves left.
    EXPECT_EQ(stored["BestScore_1"], 2 * 10 + 2 * 50);
    const std::string analytics = Read(dir.path() / "data" / "analytics.jsonl");
    EXPECT_NE(analytics.find(R"("completed":true)"), std::string::npos) << analytics;
}

TEST(EndToEnd, TheBuiltInPlayersRecordedPlayReplaysToTheSameEnd) {
    TempDir dir;
    const auto rec = dir.path() / "bot.jsonl";
    // The name serves as both the data folder and the dump's file name, so the two runs share the
    // seed and the frame count but no files.
    auto dump = [&](const std::string& name, const std::string& args) {
        const Outcome run =
            Chainpop("--headless --frames 700 --seed 21 --data-dir " + (dir.path() / name).string() +
                     " --dump-state " + (dir.path() / (name + ".json")).string() + " " + args);
        EXPECT_EQ(run.status, 0) << run.output;
        return ReadJson(dir.path() / (name + ".json"));
    };
    const auto played = dump("bot", "--autoplay --record " + rec.string());
    // If the player had done nothing, two idle runs would agree and the comparison below would
    // prove little.
    EXPECT_LT(played["movesLeft"].get<int>(), 20) << "the player made no move";
    EXPECT_EQ(played, dump("replay", "--input " + rec.string()));
}

// The built-in player at the keyboard wins level 1 and plays on; its recording, cut down to
// its key lines alone, replays to the same win and the same state.
TEST(EndToEnd, AKeyboardOnlyRecordingPlaysLevelOneToAWin) {
    TempDir dir;
    const auto rec = dir.path() / "played.jsonl", keysOnly = dir.path() / "keys.jsonl";
    auto dump = [&](const std::string& name, const std::string& args) {
        const Outcome run = Chainpop("--headless --frames 5000 --level 1 --seed 11 --data-dir " +
                                     (dir.path() / name).string() + " --dump-state " +
                                     (dir.path() / (name + ".json")).string() + " " + args);
        EXPECT_EQ(run.status, 0) << run.output;
        return ReadJson(dir.path() / (name + ".json"));
    };
    // Looks for a completed level anywhere in that run's events, as the play may have gone on to
    // later levels by the last frame.
    const auto won = [&](const std::string& name) {
        return Read(dir.path() / name / "analytics.jsonl").find(R"("completed":true)") != std::string::npos;
    };
    const auto played = dump("played", "--autoplay --autoplay-input keys --record " + rec.string());
    EXPECT_TRUE(won("played")) << "level 1 was won";
    EXPECT_GE(played["level"], 2) << "and play went on past it";
    std::ifstream lines(rec);
    std::ofstream keyLines(keysOnly);
    int keys = 0;
    for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line);
        // Lines that place the pointer are allowed as long as it is not pressed; a press would
        // mean that the keyboard did not do all the work.
        if (event.contains("x")) {
            EXPECT_FALSE(event["down"].get<bool>()) << "the pointer was pressed: " << line;
        }
        // Drops whatever is not a key, the seed line included; the replay still gets its seed from
        // the arguments in `dump`.
        if (!event.contains("key")) continue;
        ++keys;
        keyLines << line << "\n";
    }
    // The stream stays in scope until the end of the test, so it has to be closed for the replay
    // to see every line.
    keyLines.close();
    EXPECT_GT(keys, 20);
    EXPECT_EQ(played, dump("replay", "--input " + keysOnly.string()));
    EXPECT_TRUE(won("replay")) << "the keys alone win level 1";
}

TEST(EndToEnd, AnalysingTwoLevelsWritesAReportWhoseCountsAddUpAndAPlot) {
    TempDir dir;
    const auto report = dir.path() / "r.json", plot = dir.path() / "p.png";
    const Outcome run =
        Chainpop("--analyse-levels 1-2 --plays 2 --jobs 2 --personas goal-seeker,greedy --report " +
                 report.string() + " --plot " + plot.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("level 2: "), std::string::npos) << run.output;
    const auto r = ReadJson(report);
    // Two levels, two personas and two plays each make 8, so every level has 4 and every persona 2
    // within a level.
    EXPECT_EQ(r["plays"], 8);
    EXPECT_EQ(r["input"], "pointer") << "the report says what the player played with";
    ASSERT_EQ(r["levels"].size(), 2u);
    for (const auto& level : r["levels"]) {
        const auto& e = level["endings"];
        EXPECT_EQ(level["plays"], 4);
        EXPECT_EQ(e["won"].get<int>() + e["outOfMoves"].get<int>() + e["noValidMoves"].get<int>(), 4)
            << level;
        EXPECT_EQ(e["won"], level["wins"]);
        EXPECT_DOUBLE_EQ(level["winRate"].get<double>(), level["wins"].get<int>() / 4.0);
        int personaWins = 0;
        for (const auto& [name, persona] : level["personas"].items()) {
            EXPECT_EQ(persona["plays"], 2) << name;
            personaWins += persona["wins"].get<int>();
        }
        EXPECT_EQ(personaWins, level["wins"]);
        // The mean of four whole numbers is a count of quarters, which a double holds exactly, so
        // plain equality will do. A number of plays that isn't a power of two could need a
        // tolerance.
        EXPECT_EQ(level["movesUsed"]["mean"].get<double>() + level["movesLeft"]["mean"].get<double>(),
                  level["moveLimit"].get<double>());
        const auto& byMoves = level["winsByMovesUsed"];
        // Indexed by the moves a win took, from 0 up to and including the limit, hence one entry
        // more than the limit.
        EXPECT_EQ(byMoves.size(), level["moveLimit"].get<size_t>() + 1);
        int wins = 0, moves = 0;
        for (size_t used = 0; used < byMoves.size(); ++used) {
            wins += byMoves[used].get<int>();
            moves += static_cast<int>(used) * byMoves[used].get<int>();
        }
        EXPECT_EQ(wins, level["wins"]);
        // Without a win there is no mean to compare and the division would be by zero. Worked
        // through: with a limit of 13 and wins after 9 and 12 moves, moves is 21 and wins 2, so 13
        // - 10.5 = 2.5 moves were left on average. The tolerance allows for means such as thirds.
        if (wins > 0) {
            EXPECT_NEAR(level["moveLimit"].get<double>() - double(moves) / wins,
                        level["movesLeftWhenWon"]["mean"].get<double>(), 0.01);
        }
        EXPECT_GT(level["meanChainLength"].get<double>(), 1.9);
        EXPECT_GT(level["cpuSecondsPerPlay"]["mean"].get<double>(), 0);
    }
    const Picture picture = ReadPng(plot);
    EXPECT_EQ(picture.width, 960u);
    EXPECT_EQ(picture.height, 540u);
    EXPECT_GT(picture.colours.size(), 4u) << "a plot in a few colours";
}

// A replayed or scripted run plays what it means to: it teaches nothing unless it asks for the
// tutorial, which shows level 1's lesson then.
TEST(EndToEnd, AScriptedRunShowsALessonOnlyWithTutorial) {
    for (const auto& [args, lesson] :
         {std::tuple{"", nlohmann::json()}, std::tuple{"--tutorial", nlohmann::json("chain")}}) {
        TempDir dir;
        Timeline input(dir.path() / "in.jsonl");
        // Closes the start dialog, so that the screen is "game" and a missing lesson isn't just
        // one still waiting behind the dialog.
        input.Tap(20, 270, 480);
        const Outcome run =
            Chainpop(std::string("--headless --seed 1 --level 1 --frames 400 ") + args + " --data-dir " +
                     dir.path().string() + " --input " + (dir.path() / "in.jsonl").string() +
                     " --dump-state " + (dir.path() / "s.json").string());
        ASSERT_EQ(run.status, 0) << run.output;
        const auto state = ReadJson(dir.path() / "s.json");
        EXPECT_EQ(state["screen"], "game") << args;
        // On a const document operator[] must not be asked for a key that isn't there, so the dump
        // has to hold "lesson" as null when none is shown.
        EXPECT_EQ(state["lesson"], lesson) << args;
    }
    // The analysis's plays are scripted too; its report says whether they were taught.
    for (const bool tutorial : {false, true}) {
        TempDir dir;
        const auto report = dir.path() / "r.json";
        const Outcome run =
            Chainpop(std::string("--analyse-levels 1-1 --plays 1 --personas built-in --jobs 1 ") +
                     (tutorial ? "--tutorial " : "") + "--report " + report.string());
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(ReadJson(report)["tutorial"], tutorial);
    }
}
