/*
 * Checks CommandLine from both sides: argument lists that must be refused with an exact message,
 * and lists that must set particular options. Further tests cover the default data folder, which
 * depends on the environment, and the texts that describe the flags. Those last tests walk
 * CommandLine::Flags(), so a new flag is checked against the usage text and the manual page
 * without being listed here. Parse hands back an empty result on failure and puts the reason in
 * its error argument.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The rows pin down the whole message, since that is what the user sees. Several sit just past a
// limit: 18446744073709551616 is one more than the largest 64-bit seed, and 100001 plays is one
// more than allowed.
TEST(CommandLine, BadArgumentsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    for (const auto& c :
         {Case{{"--frobnicate"}, "unknown argument '--frobnicate'"}, Case{{"-x"}, "unknown argument '-x'"},
          Case{{"--frames", "ten"}, "--frames needs a whole number of frames, not 'ten'"},
          Case{{"--frames", "-3"}, "--frames needs a whole number of frames, not '-3'"},
          Case{{"--frames"}, "--frames needs a value"},
          Case{{"--data-dir", "--headless"}, "--data-dir needs a value"},
          Case{{"--window", "540"}, "--window needs WIDTHxHEIGHT (64 to 16384 pixels each), not '540'"},
          Case{{"--window", "20x20"}, "--window needs WIDTHxHEIGHT (64 to 16384 pixels each), not '20x20'"},
          Case{{"--limits", "l.json"}, "--limits only goes with --check-levels"},
          Case{{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, not '-1'"},
          Case{{"--seed", "18446744073709551616"},
               "--seed needs a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
          Case{{"--seed", "12abc"},
               "--seed needs a whole number from 0 to 18446744073709551615, not '12abc'"},
          Case{{"--level", "0"}, "--level needs a level number from 1 to 1000000, not '0'"},
          Case{{"--analyse-levels", "1-2", "--plays", "100001"},
               "--plays needs a whole number from 1 to 100000, not '100001'"},
          Case{{"--analyse-levels", "1-2", "--jobs", "4x"},
               "--jobs needs a whole number from 1 to 4096, not '4x'"},
          Case{{"--analyse-levels", "1-2", "--personas", "greedy,,noisy"},
               "--personas needs names parted by commas, not 'greedy,,noisy'"},
          Case{{"--personas", "greedy"}, "--personas only goes with --analyse-levels"},
          Case{{"--data-dir", ""}, "--data-dir needs a folder, not an empty name"},
          Case{{"--record", ""}, "--record needs a file, not an empty name"},
          // Echoed on a terminal, an argument must not set the window's title or clear the screen.
          Case{{"\x1b]2;owned\x07"}, "unknown argument '\\u001b]2;owned\\u0007'"},
          Case{{"--frames", "\x1b[2J\xc2\x9b"},
               "--frames needs a whole number of frames, not '\\u001b[2J\\u009b'"},
          Case{{"--data-dir="}, "--data-dir needs a folder, not an empty name"},
          Case{{"--frames=ten"}, "--frames needs a whole number of frames, not 'ten'"},
          Case{{"--headless=yes"}, "--headless takes no value"},
          Case{{"--frobnicate=1"}, "unknown argument '--frobnicate=1'"},
          Case{{"--skill=0.5"}, "--skill only goes with --autoplay or --analyse-levels"},
          Case{{"--autoplay-input", "keys"},
               "--autoplay-input only goes with --autoplay or --analyse-levels"},
          Case{{"--autoplay", "--autoplay-input", "gamepad"},
               "--autoplay-input needs pointer or keys, not 'gamepad'"},
          Case{{"--headless", "--", "level.json"},
               "unexpected argument 'level.json' (chainpop takes only options)"},
          Case{{"--", "--headless"}, "unexpected argument '--headless' (chainpop takes only options)"}}) {
        std::string error;
        // The expected message doubles as the row's label, because a failure inside the loop would
        // not otherwise show which arguments caused it.
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// Each row pairs arguments with a check on the parsed options, so one row can look at several
// fields, including ones that must stay unset.
TEST(CommandLine, EachFlagSetsItsOption) {
    struct Case {
        std::vector<std::string> args;
        std::function<bool(const CommandLineOptions&)> holds;
    };
    // The "=" form accepts values that the two-word form would take for a flag: "--data-dir=--odd"
    // names a folder called "--odd". A trailing "--" with nothing after it is allowed. The seed
    // row uses the largest 64-bit value, which a signed or floating-point step on the way would
    // spoil.
    const std::vector<Case> cases{
        {{"--headless", "--fullscreen"}, [](auto& o) { return o.app.headless && o.app.fullscreen; }},
        {{"--frames", "180"}, [](auto& o) { return o.app.frames == 180; }},
        {{"--window", "720x1280"},
         [](auto& o) { return o.app.windowWidth == 720 && o.app.windowHeight == 1280; }},
        {{"--data-dir", "/tmp/x", "--assets", "/a"},
         [](auto& o) { return o.app.dataDir == "/tmp/x" && o.app.assetsDir == "/a"; }},
        {{"--input", "in.jsonl", "--record", "out.jsonl"},
         [](auto& o) { return o.app.inputFile == "in.jsonl" && o.app.recordFile == "out.jsonl"; }},
        {{"--dump-state", "s.json", "--screenshot", "s.png"},
         [](auto& o) { return o.dumpStateFile == "s.json" && o.app.screenshotFile == "s.png"; }},
        {{"--scene", "showcase"}, [](auto& o) { return o.scene == "showcase"; }},
        {{"--seed", "18446744073709551615"}, [](auto& o) { return o.app.seed == 18446744073709551615ULL; }},
        {{"--check-levels", "c.json", "--limits", "l.json"},
         [](auto& o) { return o.checkLevelsFile == "c.json" && o.limitsFile == "l.json"; }},
        {{"--frames=180", "--data-dir=--odd", "--window=720x1280"},
         [](auto& o) { return o.app.frames == 180 && o.app.dataDir == "--odd" && o.app.windowWidth == 720; }},
        {{"--autoplay", "--skill=0.5", "--headless", "--"},
         [](auto& o) { return o.autoplay && o.skill == 0.5 && o.app.headless; }},
        {{"--analyse-levels", "1-2", "--personas", "greedy,learner"},
         [](auto& o) {
             return o.personas == std::vector<std::string>{"greedy", "learner"};
         }},
        {{"--autoplay", "--autoplay-input", "keys"}, [](auto& o) { return o.autoplay && o.autoplayByKeys; }},
        {{"--analyse-levels", "1-2", "--autoplay-input=pointer"}, [](auto& o) { return !o.autoplayByKeys; }},
        {{"--verbose"}, [](auto& o) { return o.app.verbose; }},
        {{"-h"}, [](auto& o) { return o.help && !o.version; }},
        {{"--version"}, [](auto& o) { return o.version && !o.help; }},
        {{},
         [](auto& o) {
             // With no arguments the folders still get defaults, a negative frame count stands for
             // no count given, and the seed stays unset rather than becoming 0.
             return !o.app.dataDir.empty() && !o.app.assetsDir.empty() && o.app.frames < 0 && !o.app.seed &&
                    !o.app.verbose;
         }},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = CommandLine::Parse(c.args, error);
        // This has to stop the test on failure, as the next line dereferences the result.
        ASSERT_TRUE(options) << error;
        // The row without arguments has no front() to print, so it is labelled "defaults".
        EXPECT_TRUE(c.holds(*options)) << (c.args.empty() ? "defaults" : c.args.front());
    }
}

// The XDG base directory rules: a relative XDG_DATA_HOME is invalid and ignored.
TEST(CommandLine, TheDataFolderFollowsXdgDataHomeOnlyWhenItIsAbsolute) {
    const char* home = std::getenv("HOME");
    // The expected fallback is built from HOME, so the test cannot go on without it. It stops
    // here, before the environment is changed.
    ASSERT_TRUE(home && *home);
    const std::filesystem::path fallback = std::filesystem::path(home) / ".local" / "share" / "chainpop";
    const char* was = std::getenv("XDG_DATA_HOME");
    // The text is copied because setenv may invalidate the pointer from getenv. After the loop,
    // `was` only tells whether the variable existed.
    const std::string saved = was ? was : "";
    for (const auto& [xdg, folder] :
         std::vector<std::pair<std::string, std::filesystem::path>>{{"/srv/data", "/srv/data/chainpop"},
                                                                    {"relative/data", fallback},
                                                                    {".", fallback},
                                                                    {"", fallback}}) {
        ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        EXPECT_EQ(CommandLine::DefaultDataDir(), folder) << "XDG_DATA_HOME=" << xdg;
    }
    // A variable that was unset must be removed again, not left empty, so that later tests in this
    // process see the environment they started with. The checks above are EXPECTs, which carry on
    // after a failure, so this restore still runs.
    if (was)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST(CommandLine, TheHelpListsEveryFlagWithItsValueAndItsHelp) {
    const std::string usage = CommandLine::Usage();
    EXPECT_TRUE(usage.starts_with("usage: chainpop")) << usage;
    for (const CommandLineFlag& flag : CommandLine::Flags()) {
        std::string shown = flag.name;
        if (flag.alias) shown += std::string(", ") + flag.alias;
        if (flag.value) shown += std::string(" ") + flag.value;
        // The newline and two spaces tie the match to the start of an entry. The closing space
        // stops a flag from matching a longer one, as --autoplay would match --autoplay-input.
        const auto at = usage.find("\n  " + shown + " ");
        ASSERT_NE(at, std::string::npos) << shown;
        // `at` is the newline before the entry. With it at 10 and the next newline at 30, this
        // takes the 19 characters from 11 to 29. On a last line without a newline the length is
        // huge, and substr cuts it to what is left.
        const std::string line = usage.substr(at + 1, usage.find('\n', at + 1) - at - 1);
        EXPECT_NE(line.find(flag.help), std::string::npos) << line;
    }
}

// The manual page is written by hand; a flag added to the table must be described there too.
TEST(CommandLine, TheManualPageDescribesEveryFlag) {
    const auto page = std::filesystem::path(CHAINPOP_SOURCE_ASSETS).parent_path() / "dist" / "chainpop.6";
    std::ifstream in(page);
    ASSERT_TRUE(in) << page;
    // Each option is the line after a ".TP".
    std::vector<std::string> items;
    // `previous` is updated after the body has run, so it holds the line before `line`. The added
    // space gives a name at the very end of a line a character after it, which the check below
    // reads.
    for (std::string line, previous; std::getline(in, line); previous = line)
        if (previous == ".TP") items.push_back(line + " ");
    // The page writes each hyphen as "\-", so names are converted before the search: "--data-dir"
    // becomes "\-\-data\-dir".
    auto roff = [](std::string flag) {
        // The insertion moves the hyphen to at + 1, so the search resumes at at + 2. Starting any
        // earlier would find the same hyphen again without end.
        for (size_t at = flag.find('-'); at != std::string::npos; at = flag.find('-', at + 2))
            flag.insert(at, "\\");
        return flag;
    };
    for (const CommandLineFlag& flag : CommandLine::Flags()) {
        const std::string name = roff(flag.name);
        const bool described = std::any_of(items.begin(), items.end(), [&](const std::string& item) {
            const auto at = item.find(name);
            // The name must end at a space or a closing quote. Otherwise the entry for
            // --autoplay-input, where a backslash follows "autoplay", would pass as a description
            // of --autoplay.
            return at != std::string::npos &&
                   (item[at + name.size()] == ' ' || item[at + name.size()] == '"');
        });
        EXPECT_TRUE(described) << flag.name << " is not described in " << page;
    }
}

} // namespace
