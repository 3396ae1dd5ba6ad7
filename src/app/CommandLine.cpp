#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace {

bool ParseInt(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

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

void Frames(CommandLineOptions& o, const std::string& v, std::string& error) {
    long long n = 0;
    if (ParseInt(v, n) && n >= 0)
        o.app.frames = n;
    else
        error = "--frames needs a whole number of frames, not '" + v + "'";
}

void Seed(CommandLineOptions& o, const std::string& v, std::string& error) {
    uint64_t seed = 0;
    const char* end = v.data() + v.size();
    if (auto [ptr, ec] = std::from_chars(v.data(), end, seed); ec == std::errc{} && ptr == end)
        o.app.seed = seed;
    else
        error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'";
}

void Level(CommandLineOptions& o, const std::string& v, std::string& error) {
    long long n = 0;
    if (ParseInt(v, n) && n >= 1 && n <= 1000000)
        o.level = static_cast<int>(n);
    else
        error = "--level needs a level number from 1 to 1000000, not '" + v + "'";
}

void Window(CommandLineOptions& o, const std::string& v, std::string& error) {
    if (!ParseWindowSize(v, o.app.windowWidth, o.app.windowHeight))
        error = "--window needs WIDTHxHEIGHT (64 to 16384 pixels each), not '" + v + "'";
}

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
    {"--check-levels", "FILE", "check a level catalogue and exit: 0 when clean, 1 with one line per fault",
     [](auto& o, auto& v, auto&) { o.checkLevelsFile = v; }},
    {"--limits", "FILE", "the limits file --check-levels reads (default: limits.json beside the catalogue)",
     [](auto& o, auto& v, auto&) { o.limitsFile = v; }},
    {"--help", nullptr, "show this help and exit", [](auto& o, auto&, auto&) { o.help = true; }, "-h"},
    {"--version", nullptr, "show the version and exit", [](auto& o, auto&, auto&) { o.version = true; }},
};

} // namespace

const std::vector<CommandLineFlag>& CommandLine::Flags() {
    return kFlags;
}

const CommandLineFlag* CommandLine::FlagNamed(const std::string& argument) {
    const auto it = std::find_if(kFlags.begin(), kFlags.end(), [&](const CommandLineFlag& f) {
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
        left.resize(std::max<size_t>(left.size() + 2, 24), ' ');
        text += left + flag.help + "\n";
    }
    text.pop_back();
    return text;
}

std::filesystem::path CommandLine::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "chainpop";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "chainpop";
    return std::filesystem::path(".chainpop");
}

std::filesystem::path CommandLine::DefaultAssetsDir() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const auto& candidate :
             {self.parent_path() / "assets", self.parent_path() / ".." / "share" / "chainpop"})
            if (std::filesystem::exists(candidate / "catalogue.json", ec)) return candidate;
    }
    return CHAINPOP_SOURCE_ASSETS;
}

std::optional<CommandLineOptions> CommandLine::Parse(const std::vector<std::string>& args,
                                                     std::string& error) {
    CommandLineOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const CommandLineFlag* flag = FlagNamed(args[i]);
        if (!flag) {
            error = "unknown argument '" + args[i] + "'";
            return std::nullopt;
        }
        std::string value;
        if (flag->value) {
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                error = std::string(flag->name) + " needs a value";
                return std::nullopt;
            }
            value = args[++i];
        }
        flag->apply(o, value, error);
        if (!error.empty()) return std::nullopt;
    }
    if (o.limitsFile && !o.checkLevelsFile) {
        error = "--limits only goes with --check-levels";
        return std::nullopt;
    }
    if (o.app.dataDir.empty()) o.app.dataDir = DefaultDataDir();
    if (o.app.assetsDir.empty()) o.app.assetsDir = DefaultAssetsDir();
    return o;
}
