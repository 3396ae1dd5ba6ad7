#include "app/CommandLine.h"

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

} // namespace

std::string CommandLine::Usage() {
    return "usage: chainpop [--data-dir DIR] [--assets DIR] [--window WxH] [--fullscreen]\n"
           "                [--headless] [--frames N] [--input FILE] [--record FILE]\n"
           "                [--dump-state FILE] [--screenshot FILE] [--scene NAME] [--seed N]\n"
           "                [--check-levels FILE [--limits FILE]] [--help] [--version]";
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
    auto value = [&](size_t& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless")
            o.app.headless = true;
        else if (a == "--fullscreen")
            o.app.fullscreen = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--frames") {
            auto v = value(i, a);
            long long n = 0;
            if (!v) return std::nullopt;
            if (!ParseInt(*v, n) || n < 0) {
                error = "--frames needs a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
            o.app.frames = n;
        } else if (a == "--seed") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            uint64_t seed = 0;
            const char* end = v->data() + v->size();
            if (auto [ptr, ec] = std::from_chars(v->data(), end, seed); ec != std::errc{} || ptr != end) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + *v + "'";
                return std::nullopt;
            }
            o.app.seed = seed;
        } else if (a == "--window") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            if (!ParseWindowSize(*v, o.app.windowWidth, o.app.windowHeight)) {
                error = "--window needs WIDTHxHEIGHT (64 to 16384 pixels each), not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir" || a == "--assets" || a == "--input" || a == "--record" ||
                   a == "--dump-state" || a == "--screenshot" || a == "--check-levels" || a == "--limits" ||
                   a == "--scene") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            if (a == "--data-dir")
                o.app.dataDir = *v;
            else if (a == "--assets")
                o.app.assetsDir = *v;
            else if (a == "--input")
                o.app.inputFile = *v;
            else if (a == "--record")
                o.app.recordFile = *v;
            else if (a == "--dump-state")
                o.dumpStateFile = *v;
            else if (a == "--screenshot")
                o.app.screenshotFile = *v;
            else if (a == "--check-levels")
                o.checkLevelsFile = *v;
            else if (a == "--limits")
                o.limitsFile = *v;
            else
                o.scene = *v;
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    if (o.limitsFile && !o.checkLevelsFile) {
        error = "--limits only goes with --check-levels";
        return std::nullopt;
    }
    if (o.app.dataDir.empty()) o.app.dataDir = DefaultDataDir();
    if (o.app.assetsDir.empty()) o.app.assetsDir = DefaultAssetsDir();
    return o;
}
