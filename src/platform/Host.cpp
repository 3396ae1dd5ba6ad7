#ifndef __EMSCRIPTEN__

#include "platform/Host.h"

namespace engine {

void Host::RunFrames(const std::function<bool()>& frame) {
    while (frame()) {
    }
}

// A desktop file is lasting once it is written and synced.
void Host::Persist() {}

void Host::ShareState(std::function<std::string()>) {}

} // namespace engine

#endif
