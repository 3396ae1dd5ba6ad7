#pragma once

#include "platform/Math.h"
#include "platform/render/TextAlignment.h"

#include <string>

namespace engine {
class Image;
class Node;
class Scene;
class Text;
struct Sprite;
} // namespace engine

namespace tessel {
class Popups;
class UIButton;
} // namespace tessel

// Short ways for the authored scenes to build their interface. Positions and sizes are canvas units
// of the 1080 x 1920 reference; `anchor` is the point of the parent the node hangs from, and also its
// own pivot.
class UIBuilder {
public:
    static constexpr engine::Color kTextColour{1, 1, 1, 1};
    static constexpr engine::Color kAccent{1.0f, 0.84f, 0.30f, 1};
    static constexpr engine::Color kCardColour{0.16f, 0.17f, 0.33f, 0.97f};
    static constexpr engine::Color kDim{0.02f, 0.02f, 0.06f, 0.62f};
    static constexpr engine::Color kCaptionColour{0.15f, 0.10f, 0.05f, 1};
    // Behind the loading screen and the home screen; a level draws a colour of its own.
    static constexpr engine::Color kTitleBackdrop{0.55f, 0.5f, 0.9f, 1};

    // A full-screen canvas scaled from the reference resolution, its weight chosen by the screen's shape.
    static engine::Node& Canvas(engine::Scene& scene, const std::string& name, int sortingOrder = 0);
    // An event system for the scene, so its buttons hear the pointer.
    static void PointerEvents(engine::Scene& scene);

    // The dimmed full-screen backdrop of a dialog, which keeps the pointer off what lies beneath.
    static engine::Image& Dim(engine::Node& node);
    static engine::Node& Area(engine::Node& parent, const std::string& name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size);
    static engine::Image& Picture(engine::Node& parent, const std::string& name, engine::Vec2 anchor,
                                  engine::Vec2 position, engine::Vec2 size, const engine::Sprite* sprite,
                                  engine::Color colour);
    static engine::Text& Label(engine::Node& parent, const std::string& name, engine::Vec2 anchor,
                               engine::Vec2 position, engine::Vec2 size, const std::string& text,
                               float fontSize, engine::Color colour = kTextColour, bool bold = true,
                               engine::TextAlignment alignment = engine::TextAlignment::Center);
    // A rounded button with a caption; its caption text is the node's "Caption" child.
    static tessel::UIButton& Button(engine::Node& parent, const std::string& name, engine::Vec2 anchor,
                                    engine::Vec2 position, engine::Vec2 size, const std::string& caption);
    static engine::Text& CaptionOf(tessel::UIButton& button);

    // The popup queue of a scene, offering the generic popups; popups are cloned beside it.
    static tessel::Popups& PopupQueue(engine::Node& canvas);
};
