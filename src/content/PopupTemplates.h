#pragma once

#include "platform/Math.h"
#include "ui/PopupTemplate.h"

#include <vector>

namespace engine {
class Animator;
class Application;
class Node;
class Text;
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
    // The pieces every popup is made of: the dimmed screen with a card on it, whose title and body
    // texts are handed back, and the slides that move the card in and out.
    static engine::Node& BuildCard(engine::Node& root, engine::Vec2 size, engine::Text*& titleText,
                                   engine::Text*& bodyText);
    static void AddSlides(engine::Node& root);
    // The slides of a screen for reduced motion: no move, only the dimming (`dim`, 0 for none).
    static void AddStillSlides(engine::Animator& animator, float dim);
    // The templates a popup queue offers.
    static std::vector<tessel::PopupTemplate> All();
};
