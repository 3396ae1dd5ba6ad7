/*
 * Replays scripted input from JSON lines and writes live input in the same form. Parsing turns
 * each non-blank line into an event, or a seed, and sorts the events by frame; Apply then walks
 * them with a cursor that only moves forward, passing each to Input. The recorder appends one line
 * per change and flushes it at once, so a run cut short still leaves the lines written so far.
 * Field names and accepted values must agree between the two halves, or a recording will not load.
 */
#include "platform/PointerTimeline.h"

#include "platform/DataFile.h"
#include "platform/Input.h"
#include "platform/JsonText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

std::optional<PointerTimeline> PointerTimeline::Load(const std::filesystem::path& file, std::string& error) {
    const auto read = DataFile::Read(file);
    if (!read.bytes) {
        error = file.string() + ": " + read.reason;
        return std::nullopt;
    }
    return Parse(*read.bytes, file.string(), error);
}

// Stops at the first bad line and returns nothing, so a caller never gets half a script. On
// success `error` is left untouched.
std::optional<PointerTimeline> PointerTimeline::Parse(const std::string& text, const std::string& sourceName,
                                                      std::string& error) {
    PointerTimeline timeline;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Builds messages such as run.jsonl:3: missing "frame". Lines count from 1, blank ones
    // included, to match what an editor shows.
    auto fail = [&](const std::string& what) {
        error = sourceName + ":" + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string reason;
        const auto parsed = JsonText::Parse(line, reason);
        if (!parsed) return fail("not a JSON object (" + reason + ")");
        const nlohmann::json& json = *parsed;
        if (!json.is_object()) return fail("not a JSON object");
        if (json.contains("seed")) {
            if (!json["seed"].is_number_unsigned()) return fail("\"seed\" must be a whole number from 0");
            // Blank lines may come before the seed, but an event or another seed may not.
            if (timeline._seed || !timeline._events.empty())
                return fail("\"seed\" belongs on the first line");
            timeline._seed = json["seed"].get<uint64_t>();
            continue;
        }
        if (!json.contains("frame")) return fail("missing \"frame\"");
        // A number from 2^63 up to 2^64-1 still counts as an integer but turns negative as
        // int64_t, so the sign test refuses it too.
        if (!json["frame"].is_number_integer() || json["frame"].get<int64_t>() < 0)
            return fail("\"frame\" must be a whole number from 0");
        const int64_t frame = json["frame"].get<int64_t>();
        // The first field found decides the kind of line: key, then button, focus, wheel, and last
        // the pointer. A line with both "key" and "button" is read as a key and the rest is
        // ignored.
        if (json.contains("key")) {
            const auto key =
                json["key"].is_string() ? KeyFromName(json["key"].get<std::string>()) : std::nullopt;
            if (!key) return fail("\"key\" must name a key the game knows, such as \"Escape\"");
            // Recordings from before keys were held press and release in one line.
            if (!json.contains("down")) {
                timeline._events.push_back({frame, {}, false, Kind::KeyTap, *key});
                continue;
            }
            if (!json["down"].is_boolean()) return fail("\"down\" must be true or false");
            timeline._events.push_back({frame, {}, json["down"].get<bool>(), Kind::Key, *key});
            continue;
        }
        if (json.contains("button")) {
            if (const std::string wrong = timeline.ParseButton(json, frame); !wrong.empty())
                return fail(wrong);
            continue;
        }
        if (json.contains("focus")) {
            if (json["focus"] != false) return fail("\"focus\" can only be false (the window loses it)");
            timeline._events.push_back({frame, {}, false, Kind::FocusLost});
            continue;
        }
        if (json.contains("wheel")) {
            if (!json["wheel"].is_number() || !std::isfinite(json["wheel"].get<float>()))
                return fail("\"wheel\" must be a finite number of notches");
            timeline._events.push_back({frame, {json["wheel"].get<float>(), 0}, false, Kind::Wheel});
            continue;
        }
        for (const char* key : {"x", "y", "down"})
            if (!json.contains(key)) return fail(std::string("missing \"") + key + "\"");
        if (!json["x"].is_number() || !json["y"].is_number()) return fail("\"x\" and \"y\" must be numbers");
        const Vec2 position{json["x"].get<float>(), json["y"].get<float>()};
        // A coordinate past the float range would be infinite, and a recording of it unreadable.
        if (!std::isfinite(position.x) || !std::isfinite(position.y))
            return fail("\"x\" and \"y\" must be finite pixel coordinates");
        if (!json["down"].is_boolean()) return fail("\"down\" must be true or false");
        // Kind is left out here because Event defaults to Pointer.
        timeline._events.push_back({frame, position, json["down"].get<bool>()});
    }
    // Lines may come in any frame order. The sort has to be stable: a press and a release both in
    // frame 12 must keep their written order, or the key would end up held.
    std::stable_sort(timeline._events.begin(), timeline._events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return timeline;
}

// Appends the event itself on success, so the caller only has to pass on a non-empty message.
std::string PointerTimeline::ParseButton(const nlohmann::json& json, int64_t frame) {
    const auto button =
        json["button"].is_string() ? PadButtonFromName(json["button"].get<std::string>()) : std::nullopt;
    if (!button) return "\"button\" must name a game-controller button, such as \"A\" or \"Start\"";
    if (!json.contains("down")) {
        // Key::Escape only fills the place before the button; Apply does not read the key of a
        // button event.
        _events.push_back({frame, {}, false, Kind::ButtonTap, Key::Escape, *button});
        return {};
    }
    if (!json["down"].is_boolean()) return "\"down\" must be true or false";
    _events.push_back({frame, {}, json["down"].get<bool>(), Kind::Button, Key::Escape, *button});
    return {};
}

// Call with rising frame numbers. After Apply(5), Apply(10) delivers everything from frames 6 to
// 10 in one go, so skipped frames lose no events; a smaller number afterwards delivers nothing, as
// _next does not go back.
void PointerTimeline::Apply(int64_t frame, Input& input) {
    while (_next < _events.size() && _events[_next].frame <= frame) {
        const Event& e = _events[_next++];
        switch (e.kind) {
        case Kind::Pointer:
            input.SetPointer(e.position, e.down);
            break;
        case Kind::Key:
            input.SetKey(e.key, e.down);
            break;
        case Kind::KeyTap:
            input.PressKey(e.key);
            break;
        case Kind::FocusLost:
            input.LoseFocus();
            break;
        case Kind::Button:
            input.SetButton(e.button, e.down);
            break;
        case Kind::ButtonTap:
            // Press before release, so the button ends up released.
            input.SetButton(e.button, true);
            input.SetButton(e.button, false);
            break;
        case Kind::Wheel:
            input.Scroll(e.position.x);
            break;
        }
    }
}

// Empties any existing file at the path. If opening fails, _out stays null, every Record method
// returns at once and ok() is false, so the run can go on without a recording.
PointerRecorder::PointerRecorder(const std::filesystem::path& file, std::optional<uint64_t> seed)
    : _file(file), _out(std::fopen(file.c_str(), "w")) {
    if (!_out) {
        _error = "cannot write the pointer recording to " + file.string() + ": " + std::strerror(errno);
        return;
    }
    // Without a seed the file simply starts with the first event, which Parse accepts. With one,
    // it has to be written here, ahead of all events.
    if (!seed) return;
    std::fprintf(_out, "{\"seed\": %llu}\n", static_cast<unsigned long long>(*seed));
    std::fflush(_out);
}

PointerRecorder::~PointerRecorder() {
    if (_out) std::fclose(_out);
}

void PointerRecorder::Record(int64_t frame, Vec2 position, bool down) {
    if (!_out) return;
    // A line holds until the next one, so an unchanged pointer needs none. The very first call is
    // written even at (0, 0) and not down, because _lastPosition is still empty.
    if (_lastPosition && *_lastPosition == position && _lastDown == down) return;
    _lastPosition = position;
    _lastDown = down;
    // One decimal is kept: 10.26 is written as 10.3. The comparison above uses the unrounded
    // position, so a tiny move can still produce a line with the same numbers.
    std::fprintf(_out, "{\"frame\": %lld, \"x\": %.1f, \"y\": %.1f, \"down\": %s}\n",
                 static_cast<long long>(frame), static_cast<double>(position.x),
                 static_cast<double>(position.y), down ? "true" : "false");
    Flush();
}

// Output is buffered, so a full disk may only show here. Later failures do not replace the first
// message. Callers check _out beforehand, since fflush on null would flush every open output
// stream instead.
void PointerRecorder::Flush() {
    if (std::fflush(_out) != 0 && _error.empty())
        _error = "could not write the pointer recording to " + _file.string() + ": " + std::strerror(errno);
}

// Unlike Record, this does not filter repeats: each call writes a line. The name must be one
// KeyFromName reads back.
void PointerRecorder::RecordKey(int64_t frame, Key key, bool down) {
    if (!_out) return;
    std::fprintf(_out, "{\"frame\": %lld, \"key\": \"%s\", \"down\": %s}\n", static_cast<long long>(frame),
                 KeyName(key), down ? "true" : "false");
    Flush();
}

void PointerRecorder::RecordButton(int64_t frame, PadButton button, bool down) {
    if (!_out) return;
    std::fprintf(_out, "{\"frame\": %lld, \"button\": \"%s\", \"down\": %s}\n", static_cast<long long>(frame),
                 PadButtonName(button), down ? "true" : "false");
    Flush();
}

void PointerRecorder::RecordFocusLost(int64_t frame) {
    if (!_out) return;
    std::fprintf(_out, "{\"frame\": %lld, \"focus\": false}\n", static_cast<long long>(frame));
    Flush();
}

void PointerRecorder::RecordScroll(int64_t frame, float notches) {
    if (!_out) return;
    // %g writes up to six significant digits and drops trailing zeros, so 1.5 stays 1.5 and 2 is
    // written as 2.
    std::fprintf(_out, "{\"frame\": %lld, \"wheel\": %g}\n", static_cast<long long>(frame),
                 static_cast<double>(notches));
    Flush();
}

} // namespace engine
