/*
 * Assembles interface nodes in layers, each helper resting on a simpler one. Area makes a placed
 * child node, Picture and Label add an image or a text to it, and Button adds press behaviour and
 * a caption to a Picture. The helpers return references to what they built, so a caller can go on
 * adjusting it. Canvas gives the root that the rest hangs from, and PointerEvents has to be called
 * separately, since Canvas adds no event system.
 */
#include "content/UIBuilder.h"

#include "app/CanvasScalerExtension.h"
#include "content/GameArt.h"
#include "content/PopupTemplates.h"
#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Popups.h"
#include "ui/UIButton.h"

using engine::Vec2;

engine::Node& UIBuilder::Canvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    engine::Node& root = scene.CreateRoot(name);
    root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    root.AddComponent<engine::CanvasScaler>().referenceResolution = {1080, 1920};
    root.AddComponent<CanvasScalerExtension>();
    return root;
}

void UIBuilder::PointerEvents(engine::Scene& scene) {
    scene.CreateRoot("EventSystem").AddComponent<engine::EventSystem>();
}

// Works on the given node itself and makes no child, unlike Area and the helpers built on it. The
// image gets a colour but no sprite.
engine::Image& UIBuilder::Dim(engine::Node& node) {
    node.AddComponent<engine::RectTransform>().Stretch();
    auto& image = node.AddComponent<engine::Image>();
    image.color = kDim;
    return image;
}

// The anchor is a fraction of the parent, so {0.5, 0.5} with position {0, 0} puts the node in the
// middle and {0.5, 1} hangs it from the top edge.
engine::Node& UIBuilder::Area(engine::Node& parent, const std::string& name, Vec2 anchor, Vec2 position,
                              Vec2 size) {
    engine::Node& node = parent.CreateChild(name);
    node.AddComponent<engine::RectTransform>().Place(anchor, position, size);
    return node;
}

engine::Image& UIBuilder::Picture(engine::Node& parent, const std::string& name, Vec2 anchor, Vec2 position,
                                  Vec2 size, const engine::Sprite* sprite, engine::Color colour) {
    auto& image = Area(parent, name, anchor, position, size).AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = colour;
    return image;
}

engine::Text& UIBuilder::Label(engine::Node& parent, const std::string& name, Vec2 anchor, Vec2 position,
                               Vec2 size, const std::string& text, float fontSize, engine::Color colour,
                               bool bold, engine::TextAlignment alignment) {
    auto& label = Area(parent, name, anchor, position, size).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = colour;
    label.bold = bold;
    label.alignment = alignment;
    return label;
}

tessel::UIButton& UIBuilder::Button(engine::Node& parent, const std::string& name, Vec2 anchor, Vec2 position,
                                    Vec2 size, const std::string& caption) {
    const engine::SpriteLibrary& sprites = parent.app().sprites();
    // The button's node is the picture's own node, so the image that shows the face and the
    // component that handles the press sit together. The picture starts with the same sprite as
    // `imageUP`, so the button looks released before it is first touched.
    engine::Image& image =
        Picture(parent, name, anchor, position, size, sprites.Find(GameArt::kButton), engine::Color::White());
    auto& button = image.node().AddComponent<tessel::UIButton>(parent.app().clock());
    button.imageUP = sprites.Find(GameArt::kButton);
    button.imageDown = sprites.Find(GameArt::kButtonDown);
    // CaptionOf finds this child by its name, so the two strings must stay the same.
    engine::Node& text = image.node().CreateChild("Caption");
    text.AddComponent<engine::RectTransform>().Stretch(0, 0, 8, 0);
    auto& label = text.AddComponent<engine::Text>();
    label.text = caption;
    // The caption grows with the button's height: a button 120 units high gets a font size of
    // 50.4. The width plays no part, so a long caption needs a wider button.
    label.fontSize = size.y * 0.42f;
    label.color = kCaptionColour;
    label.bold = true;
    return button;
}

// Neither the child nor its text is tested for null, so pass only a button that has a "Caption"
// child with a Text, as Button makes it.
engine::Text& UIBuilder::CaptionOf(tessel::UIButton& button) {
    return *button.node().FindChild("Caption")->GetComponent<engine::Text>();
}

// The queue gets a stretched node of its own under the canvas, and its templates are filled in
// here, before the caller receives it.
tessel::Popups& UIBuilder::PopupQueue(engine::Node& canvas) {
    engine::Node& node = canvas.CreateChild("Popups");
    node.AddComponent<engine::RectTransform>().Stretch();
    auto& popups = node.AddComponent<tessel::Popups>();
    popups.templates = PopupTemplates::All();
    return popups;
}
