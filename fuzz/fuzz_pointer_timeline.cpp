// A replayed pointer timeline (--input): every event it accepts is a finite position on a frame from 0.
#include "FuzzText.h"
#include "platform/PointerTimeline.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto timeline = engine::PointerTimeline::Parse(FuzzText(data, size), "input", error);
    if (!timeline) {
        if (error.empty()) std::abort();
        return 0;
    }
    int64_t last = 0;
    for (const auto& event : timeline->events()) {
        if (event.frame < last || !std::isfinite(event.position.x) || !std::isfinite(event.position.y))
            std::abort();
        last = event.frame;
    }
    return 0;
}
