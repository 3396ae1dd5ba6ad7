#pragma once

#include "ui/PopupTemplate.h"

#include <vector>

namespace engine {
class Application;
} // namespace engine

// The generic confirm and info popups: a dimmed screen and a card with a title, a body and buttons,
// sliding in from below on "IN" and back down on "OUT".
class PopupTemplates {
public:
    static constexpr const char* kConfirm = "PopupGenericConfirm";
    static constexpr const char* kInfo = "PopupGenericInfo";
    // Seconds of one slide.
    static constexpr float kSlideSeconds = 0.35f;

    static void Register(engine::Application& app);
    // The templates a popup queue offers.
    static std::vector<tessel::PopupTemplate> All();
};
