#pragma once

#include "platform/audio/MixOutput.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// What differs between the desktop and a browser page, for the engine's own use: who drives the
// frames, whether threads can start, how saved files reach lasting storage and the way sound goes out.
// Host.cpp is the desktop's, HostWeb.cpp the browser's; only the build picks between them.
class Host {
public:
#ifdef __EMSCRIPTEN__
    // A page built without threads: work meant for other threads runs on the calling one.
    static constexpr bool kThreads = false;
    // The browser calls each frame at the display's rate; a wait of the game's own there would only spin
    // the page's one thread.
    static constexpr bool kDisplayPaces = true;
#else
    static constexpr bool kThreads = true;
    static constexpr bool kDisplayPaces = false;
#endif

    // Calls `frame` until it returns false. A browser calls it once per display frame and this never
    // returns there: the page lives on, and whatever the caller holds stays alive with it.
    static void RunFrames(const std::function<bool()>& frame);
    // Called after a file in the data folder was saved: a browser keeps its files in memory and copies
    // them to its lasting storage here.
    static void Persist();
    // Gives a page's scripts the game's state (the JSON a run writes for --dump-state); the desktop has
    // the file alone.
    static void ShareState(std::function<std::string()> describe);
    // The stage the game's sound goes through on its way to `output`, which it then owns; none where
    // the sound plays straight on `output`.
    static std::unique_ptr<MixOutput> OpenMixOutput(ALCdevice* output);
};

} // namespace engine
