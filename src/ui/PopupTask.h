#pragma once

#include "ui/PopupPayload.h"
#include "ui/PopupPriority.h"
#include "ui/PopupType.h"

#include <functional>
#include <memory>
#include <vector>

namespace tessel {

// One request to show a popup.
struct PopupTask {
    PopupType Type;
    PopupPriority Priority = PopupPriority::NORMAL;
    // When a more important request arrives while this one is shown: true closes it for good (its
    // completion still runs), false hides it until the other one has closed.
    bool AutoDismiss = false;
    // Run, in order, once the popup that showed this request has closed.
    std::vector<std::function<void()>> CompletionActions;
    // Shared so that a request shown again after a silent hide reads the same data.
    std::shared_ptr<PopupPayload> Payload;
};

} // namespace tessel
