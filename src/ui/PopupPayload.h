#pragma once

#include <functional>

namespace tessel {

// The data of one popup request; popups derive their own payloads from it.
struct PopupPayload {
    virtual ~PopupPayload() = default;

    // Added to the request's completion actions.
    std::function<void()> OnComplete;
};

} // namespace tessel
