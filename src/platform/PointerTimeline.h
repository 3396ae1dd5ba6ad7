#pragma once

#include "platform/Key.h"
#include "platform/Math.h"
#include "platform/PadButton.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Input;

// A scripted primary pointer: from frame N on, the pointer is at (x, y) and held while `down`.
// One JSON object per line: {"frame": N, "x": X, "y": Y, "down": true}, pixels, origin bottom-left.
// A recording starts with {"seed": N}, the random seed its run began from.
// A line may instead press or release a key, {"frame": N, "key": "Space", "down": true}, tap one (press
// and release), {"frame": N, "key": "Escape"}, or take the focus away from the window,
// {"frame": N, "focus": false}, or turn the mouse wheel, {"frame": N, "wheel": 1.5} (notches, positive away
// from the player). A game controller's buttons go as the keys do:
// {"frame": N, "button": "A", "down": true}, or {"frame": N, "button": "Start"} for a press and release.
class PointerTimeline {
public:
    enum class Kind { Pointer, Key, KeyTap, FocusLost, Button, ButtonTap, Wheel };
    struct Event {
        int64_t frame;
        // The wheel's notches are in x.
        Vec2 position;
        bool down;
        Kind kind = Kind::Pointer;
        Key key = Key::Escape;
        PadButton button = PadButton::A;
    };

    // Returns nullopt and sets `error` (naming the line) when the file cannot be used.
    static std::optional<PointerTimeline> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<PointerTimeline> Parse(const std::string& text, const std::string& sourceName,
                                                std::string& error);

    // Applies every event due by `frame` (events are applied in frame order).
    void Apply(int64_t frame, Input& input);
    const std::vector<Event>& events() const { return _events; }
    const std::optional<uint64_t>& seed() const { return _seed; }

private:
    // Reads a button's line; returns what is wrong with it, empty when it is fine.
    std::string ParseButton(const nlohmann::json& json, int64_t frame);

    std::optional<uint64_t> _seed;
    std::vector<Event> _events;
    size_t _next = 0;
};

// Writes the real pointer in the timeline format whenever it changes, and every key press and release.
class PointerRecorder {
public:
    PointerRecorder(const std::filesystem::path& file, std::optional<uint64_t> seed);
    bool ok() const { return _error.empty(); }
    // Why the recording is incomplete: the file could not be opened or a write failed.
    const std::string& error() const { return _error; }
    void Record(int64_t frame, Vec2 position, bool down);
    void RecordKey(int64_t frame, Key key, bool down);
    void RecordButton(int64_t frame, PadButton button, bool down);
    void RecordFocusLost(int64_t frame);
    void RecordScroll(int64_t frame, float notches);
    ~PointerRecorder();
    PointerRecorder(const PointerRecorder&) = delete;
    PointerRecorder& operator=(const PointerRecorder&) = delete;

private:
    // Notes the first failure to write.
    void Flush();

    std::filesystem::path _file;
    std::FILE* _out = nullptr;
    std::string _error;
    std::optional<Vec2> _lastPosition;
    bool _lastDown = false;
};

} // namespace engine
