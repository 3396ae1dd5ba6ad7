#ifdef __EMSCRIPTEN__

#include "platform/Host.h"

#include <emscripten.h>

namespace engine {
namespace {

// The browser calls back into plain functions, so what they reach is held here, class-wide by design:
// one page runs one game.
std::function<bool()>& FrameFunction() {
    static std::function<bool()> frame;
    return frame;
}

std::function<std::string()>& StateFunction() {
    static std::function<std::string()> describe;
    return describe;
}

void RunOneFrame() {
    if (!FrameFunction()()) emscripten_cancel_main_loop();
}

} // namespace

void Host::RunFrames(const std::function<bool()>& frame) {
    FrameFunction() = frame;
    // At the display's own rate; this throws back to the browser instead of returning, leaving every
    // object of the caller's alive for the frames to come.
    emscripten_set_main_loop(RunOneFrame, 0, 1);
}

// The page mounts the data folder on IndexedDB (index.html); one copy holds every file, so a save
// renamed into place reaches it whole or not at all.
void Host::Persist() {
    EM_ASM({
        if (Module.chainpopPersist) Module.chainpopPersist();
    });
}

void Host::ShareState(std::function<std::string()> describe) {
    StateFunction() = std::move(describe);
}

// A browser's OpenAL has no loopback device, and a page without threads nothing to render one on: the
// sound plays straight, through the browser's own mixer.
std::unique_ptr<MixOutput> Host::OpenMixOutput(ALCdevice*) {
    return nullptr;
}

} // namespace engine

// For the page: window.chainpop.state() reads the game through this.
extern "C" EMSCRIPTEN_KEEPALIVE const char* chainpop_state() {
    static std::string text;
    const auto& describe = engine::StateFunction();
    text = describe ? describe() : std::string("{}");
    return text.c_str();
}

#endif
