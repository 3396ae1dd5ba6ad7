/*
 * Turns the program's arguments into a CommandLineOptions, or into one printable fault line. One
 * table, kFlags, drives it: Parse looks each option up there, settles its value and hands it to
 * the entry's apply function, and Usage prints the same entries as help. An apply function reports
 * a bad value by filling the fault text, and Parse stops at the first fault. Rules between options
 * wait until the arguments have been read, so it does not matter which of two related options
 * comes first. Folders left open are filled in last, from the environment and from where the
 * running binary lies.
 */
#include "app/CommandLine.h"

#include "app/LevelNumber.h"
#include "platform/DecimalChars.h"
#include "platform/PrintableText.h"
#include "platform/render/CookedArt.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace {

// The whole text must be the number: from_chars skips no blanks and takes no plus sign, and
// stopping short of the end counts as failure, so "", " 5", "+5" and "5x" are refused. After "5x"
// `out` already holds 5, so callers read it only when this returns true.
bool ParseInt(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a whole number. `width` and `height` are written only once both halves are in range, so a
// refused text leaves the earlier size as it was.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Zero is a valid count. "-5" parses as a number and is then refused by the range test.
void Frames(CommandLineOptions& o, const std::string& v, std::string& error) {
    long long n = 0;
    if (ParseInt(v, n) && n >= 0)
        o.app.frames = n;
    else
        error = "--frames needs a whole number of frames, not '" + v + "'";
}

// Reads the number as unsigned 64-bit itself, because ParseInt ends at 9223372036854775807, about
// half of the range a seed may have. For an unsigned type from_chars takes no minus sign, so "-1"
// is refused and does not wrap round to the highest seed.
void Seed(CommandLineOptions& o, const std::string& v, std::string& error) {
    uint64_t seed = 0;
    const char* end = v.data() + v.size();
    if (auto [ptr, ec] = std::from_chars(v.data(), end, seed); ec == std::errc{} && ptr == end)
        o.app.seed = seed;
    else
        error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'";
}

// A count from `lowest` to `highest` into `out`, or the fault line naming the flag, what it takes and
// the range.
void Count(const std::string& v, const char* flag, const char* what, int lowest, int highest, int& out,
           std::string& error) {
    long long n = 0;
    // The range is tested while the number is still a long long. Cast first, 4294967297 would
    // become 1 in a 32-bit int and pass as a valid count.
    if (ParseInt(v, n) && n >= lowest && n <= highest)
        out = static_cast<int>(n);
    else
        error = std::string(flag) + " needs " + what + " from " + std::to_string(lowest) + " to " +
                std::to_string(highest) + ", not '" + v + "'";
}

void Level(CommandLineOptions& o, const std::string& v, std::string& error) {
    Count(v, "--level", "a level number", LevelNumber::kLowest, LevelNumber::kHighest, o.level, error);
}

void Window(CommandLineOptions& o, const std::string& v, std::string& error) {
    if (!ParseWindowSize(v, o.app.windowWidth, o.app.windowHeight))
        error = "--window needs WIDTHxHEIGHT (64 to 16384 pixels each), not '" + v + "'";
}

// Splits at the first dash: "3-7" gives {3, 7} and "5-5" a single level. "5" has no dash, "-3-7"
// has nothing before its first dash, and "3--7" reads its end as -7, below its start, so all three
// are refused. The upper bound also keeps both casts to int exact.
bool ParseLevelRange(const std::string& text, std::pair<int, int>& range) {
    const auto dash = text.find('-');
    if (dash == std::string::npos) return false;
    long long first = 0, last = 0;
    if (!ParseInt(text.substr(0, dash), first) || !ParseInt(text.substr(dash + 1), last)) return false;
    if (first < 1 || last < first || last > 100000) return false;
    range = {static_cast<int>(first), static_cast<int>(last)};
    return true;
}

// Both ends count, so 0 and 1 are accepted. Both comparisons are false for a NaN, which would
// therefore be refused too.
bool ParseSkill(const std::string& text, double& skill) {
    return engine::DecimalChars::Parse(text, skill) && skill >= 0 && skill <= 1;
}

void Skill(CommandLineOptions& o, const std::string& v, std::string& error) {
    double skill = 0;
    if (ParseSkill(v, skill))
        o.skill = skill;
    else
        error = "--skill needs a number from 0 to 1, not '" + v + "'";
}

void AutoplayInput(CommandLineOptions& o, const std::string& v, std::string& error) {
    if (v == "keys" || v == "pointer")
        o.autoplayByKeys = v == "keys";
    else
        error = "--autoplay-input needs pointer or keys, not '" + v + "'";
}

void Plays(CommandLineOptions& o, const std::string& v, std::string& error) {
    Count(v, "--plays", "a whole number", 1, 100000, o.plays, error);
}

void Jobs(CommandLineOptions& o, const std::string& v, std::string& error) {
    Count(v, "--jobs", "a whole number", 1, 4096, o.jobs, error);
}

void Personas(CommandLineOptions& o, const std::string& v, std::string& error) {
    // A repeated --personas replaces the earlier list and does not add to it.
    o.personas.clear();
    // The bound is <= so that a trailing comma still yields its empty name. For "a," the first
    // pass stores "a" and moves start to 2, which equals the size; the second stores "" and moves
    // start to 3, which ends the loop. An empty text yields one empty name in the same way.
    for (size_t start = 0; start <= v.size();) {
        const size_t comma = std::min(v.find(',', start), v.size());
        o.personas.push_back(v.substr(start, comma - start));
        start = comma + 1;
    }
    // Only empty names are refused here, as in "a,,b"; whether a name belongs to a persona is not
    // checked at this point.
    if (std::find(o.personas.begin(), o.personas.end(), std::string()) != o.personas.end())
        error = "--personas needs names parted by commas, not '" + v + "'";
}

void AnalyseLevels(CommandLineOptions& o, const std::string& v, std::string& error) {
    std::pair<int, int> range;
    if (ParseLevelRange(v, range))
        o.analyseLevels = range;
    else
        error = "--analyse-levels needs FIRST-LAST, two level numbers from 1 with FIRST at most LAST, not '" +
                v + "'";
}

// A folder or a file named by an empty argument would quietly become the default, or nowhere.
std::string EmptyPath(const CommandLineFlag& flag, const std::string& value) {
    if (!value.empty()) return {};
    // A string_view makes the comparisons below look at the characters, where two plain char
    // pointers would compare addresses. It cannot be built from null, so this function must only
    // be called for a flag that takes a value.
    const std::string_view kind = flag.value;
    if (kind == "DIR") return std::string(flag.name) + " needs a folder, not an empty name";
    if (kind == "FILE") return std::string(flag.name) + " needs a file, not an empty name";
    return {};
}

// Options that only mean something beside another one; `given` names the options used.
std::string Misplaced(const CommandLineOptions& o, const std::vector<std::string>& given) {
    // The options alone cannot show that --plays was typed with a value equal to its default, so
    // the names in `given` are tested as well. These are the table's main names, never an alias,
    // and must match the literals below letter for letter.
    const bool analyse = o.analyseLevels.has_value();
    for (const std::string& a : given) {
        if ((a == "--skill" || a == "--autoplay-input") && !o.autoplay && !analyse)
            return a + " only goes with --autoplay or --analyse-levels";
        if ((a == "--plays" || a == "--jobs" || a == "--personas" || a == "--report" || a == "--plot") &&
            !analyse)
            return a + " only goes with --analyse-levels";
    }
    // From here on, two options that are each valid alone contradict each other or lack their
    // partner. Only the first such fault is returned; an empty string means there is none.
    if (analyse && o.autoplay) return "--analyse-levels plays headless on its own; leave out --autoplay";
    if (analyse && o.app.seed) return "--analyse-levels gives every play a seed of its own; leave out --seed";
    if (o.limitsFile && !o.checkLevelsFile) return "--limits only goes with --check-levels";
    return {};
}

// Each entry holds the name, the kind of value (null when it takes none), the help text, the apply
// function and, for some, an alias. The order here is the order of the help. The kinds "DIR" and
// "FILE" also make EmptyPath refuse an empty value, and Misplaced knows some options by name, so a
// rename has to be made there too. The vector is filled during static initialisation, so another
// source file's static initialisers must not rely on it.
const std::vector<CommandLineFlag> kFlags{
    {"--data-dir", "DIR", "where settings, analytics and the log are kept (default: $XDG_DATA_HOME/chainpop)",
     [](auto& o, auto& v, auto&) { o.app.dataDir = v; }},
    {"--assets", "DIR", "the authored data: catalogue, limits, sounds, words",
     [](auto& o, auto& v, auto&) { o.app.assetsDir = v; }},
    {"--window", "WxH", "window size in pixels (default 540x960)", Window},
    {"--fullscreen", nullptr, "fill the screen", [](auto& o, auto&, auto&) { o.app.fullscreen = true; }},
    {"--headless", nullptr, "no window and no audio device; a fixed 60 Hz clock",
     [](auto& o, auto&, auto&) { o.app.headless = true; }},
    {"--frames", "N", "stop after N frames", Frames},
    {"--input", "FILE", "replay a recorded pointer timeline",
     [](auto& o, auto& v, auto&) { o.app.inputFile = v; }},
    {"--record", "FILE", "record the pointer as a timeline",
     [](auto& o, auto& v, auto&) { o.app.recordFile = v; }},
    {"--dump-state", "FILE", "write the board as JSON at exit",
     [](auto& o, auto& v, auto&) { o.dumpStateFile = v; }},
    {"--screenshot", "FILE", "write a PNG of the last frame drawn",
     [](auto& o, auto& v, auto&) { o.app.screenshotFile = v; }},
    {"--scene", "NAME", "start in another scene (showcase shows every piece, effect and popup)",
     [](auto& o, auto& v, auto&) { o.scene = v; }},
    {"--seed", "N", "seed the game's random draws with N, so that a run repeats exactly", Seed},
    {"--level", "N", "play level N at once, past the home screen, leaving the stored progress alone", Level},
    {"--autoplay", nullptr, "the built-in player plays, through the pointer, level after level",
     [](auto& o, auto&, auto&) { o.autoplay = true; }},
    {"--tutorial", nullptr,
     "show every lesson again as its moment comes, on a scripted run too (--level, --autoplay, --input, "
     "--analyse-levels)",
     [](auto& o, auto&, auto&) { o.tutorial = true; }},
    {"--skill", "S", "how well the built-in player plays, 0 (at random) to 1 (its best); default 0.75",
     Skill},
    {"--autoplay-input", "HANDS",
     "what the built-in player plays with: pointer (the default) or keys (the main game's board)",
     AutoplayInput},
    {"--analyse-levels", "FIRST-LAST",
     "play the levels headless with every persona and report how hard they are (with --scene "
     "shooter, the aim-and-shoot levels with the greedy shooter)",
     AnalyseLevels},
    {"--personas", "NAME,...",
     "with --analyse-levels: who plays (goal-seeker, greedy, cautious, noisy, learner, random, built-in); "
     "default: all but built-in, which --skill alone picks",
     Personas},
    {"--plays", "N", "with --analyse-levels: plays of each level, each with its own seed (default 20)",
     Plays},
    {"--jobs", "J", "with --analyse-levels: plays at once (default: one per core)", Jobs},
    {"--report", "FILE", "with --analyse-levels: write the report as JSON to FILE",
     [](auto& o, auto& v, auto&) { o.reportFile = v; }},
    {"--plot", "FILE", "with --analyse-levels: draw the win rate and moves left as a PNG",
     [](auto& o, auto& v, auto&) { o.plotFile = v; }},
    {"--check-levels", "FILE", "check a level catalogue and exit: 0 when clean, 1 with one line per fault",
     [](auto& o, auto& v, auto&) { o.checkLevelsFile = v; }},
    {"--limits", "FILE",
     "the limits file --check-levels reads (default: NAME-limits.json beside NAME.json, else limits.json)",
     [](auto& o, auto& v, auto&) { o.limitsFile = v; }},
    {"--verbose", nullptr, "print every log line, not only warnings and errors (the log file has them all)",
     [](auto& o, auto&, auto&) { o.app.verbose = true; }},
    {"--help", nullptr, "show this help and exit", [](auto& o, auto&, auto&) { o.help = true; }, "-h"},
    {"--version", nullptr, "show the version and exit", [](auto& o, auto&, auto&) { o.version = true; }},
};

} // namespace

const std::vector<CommandLineFlag>& CommandLine::Flags() {
    return kFlags;
}

// Takes the bare option without any "=value" part. The pointer leads into kFlags, which never
// changes, so it stays good for the whole run; null means no such option.
const CommandLineFlag* CommandLine::FlagNamed(const std::string& argument) {
    const auto it = std::find_if(kFlags.begin(), kFlags.end(), [&](const CommandLineFlag& f) {
        // The alias is tested for null first, because comparing a std::string with a null pointer
        // is undefined.
        return argument == f.name || (f.alias && argument == f.alias);
    });
    return it == kFlags.end() ? nullptr : &*it;
}

std::string CommandLine::Usage() {
    std::string text = "usage: chainpop [OPTION]...\n";
    for (const CommandLineFlag& flag : kFlags) {
        std::string left = std::string("  ") + flag.name;
        if (flag.alias) left += std::string(", ") + flag.alias;
        if (flag.value) left += std::string(" ") + flag.value;
        // Pads the left column to 24 characters, or to two blanks past a longer entry. "  --window
        // WxH" is 14 long and grows to 24; "  --analyse-levels FIRST-LAST" is 29 long and grows to
        // 31, pushing its help text to the right.
        left.resize(std::max<size_t>(left.size() + 2, 24), ' ');
        text += left + flag.help + "\n";
    }
    // Drops the last line's newline. The heading is always there, so the text is never empty.
    text.pop_back();
    return text;
}

std::filesystem::path CommandLine::DefaultDataDir() {
    // A relative XDG_DATA_HOME is invalid and to be ignored: it would put the progress wherever the
    // game happens to be started from.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "chainpop";
    // An empty HOME counts as unset; otherwise the path would start with ".local" and depend on
    // the working folder. Without either variable the folder does depend on it, as the last
    // resort.
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "chainpop";
    return std::filesystem::path(".chainpop");
}

std::filesystem::path CommandLine::DefaultAssetsDir() {
    std::error_code ec;
    // The link names the running binary whatever the working folder is. If it cannot be read, the
    // error code is set, nothing is thrown, and the working folder stands in.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path folder = ec ? std::filesystem::path(".") : self.parent_path();
    const std::filesystem::path installed = (folder / CHAINPOP_DATA_FROM_BINARY).lexically_normal();
    // Beside the binary where it was built; else where it is installed, which a missing data folder's
    // message then names.
    if (std::filesystem::exists(folder / "assets" / "catalogue.json", ec)) return folder / "assets";
    return installed;
}

// The folder beside the binary is tried before the one inside the assets. A folder counts only
// when it holds the index file, so an empty "cooked" folder does not hide the next candidate. The
// result is an empty path when neither qualifies.
std::filesystem::path CommandLine::DefaultCookedArtDir(const std::filesystem::path& assetsDir) {
    std::error_code ec;
    std::vector<std::filesystem::path> candidates;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) candidates.push_back(self.parent_path() / "cooked");
    candidates.push_back(assetsDir / "cooked");
    for (const auto& candidate : candidates)
        if (std::filesystem::exists(candidate / engine::CookedArt::kIndexFile, ec)) return candidate;
    return {};
}

std::optional<CommandLineOptions> CommandLine::Parse(const std::vector<std::string>& args,
                                                     std::string& error) {
    // The error quotes the arguments back on a terminal, where an escape sequence among them must not act.
    const auto fail = [&error](const std::string& problem) {
        error = engine::PrintableText::Escape(problem);
        return std::nullopt;
    };
    // Filled in as the arguments are read, but handed out only when every check has passed. A
    // fault returns none, so a caller never sees half-read options.
    CommandLineOptions o;
    std::vector<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        // "--" ends the options; the game takes no other arguments, so nothing may follow it.
        if (args[i] == "--") {
            if (i + 1 == args.size()) break;
            return fail("unexpected argument '" + args[i + 1] + "' (chainpop takes only options)");
        }
        // --name=value is --name value, and the only way to give a value that starts with "--".
        const size_t equals = args[i].starts_with("--") ? args[i].find('=') : std::string::npos;
        // Without an equals sign substr takes the whole argument. Only arguments starting with
        // "--" are split, so "-h=1" is looked up as it stands and is unknown.
        const CommandLineFlag* flag = FlagNamed(args[i].substr(0, equals));
        if (!flag) return fail("unknown argument '" + args[i] + "'");
        std::string value;
        if (equals != std::string::npos) {
            if (!flag->value) return fail(std::string(flag->name) + " takes no value");
            value = args[i].substr(equals + 1);
        } else if (flag->value) {
            // In "--window --headless" the second option is not swallowed as a size; the missing
            // value is reported. A single dash does pass, so "--frames -5" reaches Frames, whose
            // own message explains the fault.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--"))
                return fail(std::string(flag->name) + " needs a value");
            // Stepping i past the value keeps the loop from reading it as the next option.
            value = args[++i];
        }
        if (const std::string empty = flag->value ? EmptyPath(*flag, value) : ""; !empty.empty())
            return fail(empty);
        // Stores the table's name and not the text typed, which may be an alias or carry "=value".
        given.emplace_back(flag->name);
        std::string problem;
        // Options are applied in the order given, so in "--level 3 --level 5" the 5 overwrites the
        // 3.
        flag->apply(o, value, problem);
        if (!problem.empty()) return fail(problem);
    }
    if (const std::string misplaced = Misplaced(o, given); !misplaced.empty()) return fail(misplaced);
    if (o.app.dataDir.empty()) o.app.dataDir = DefaultDataDir();
    if (o.app.assetsDir.empty()) o.app.assetsDir = DefaultAssetsDir();
    // Must follow the line above: the search looks inside the assets folder, so that folder has to
    // be settled first, whether given or default.
    o.app.cookedArtDir = DefaultCookedArtDir(o.app.assetsDir);
    return o;
}
