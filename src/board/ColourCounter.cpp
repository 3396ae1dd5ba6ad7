/*
 * Shows one goal: Setup turns the node on and dresses the image, and Set works out the pieces left
 * and updates text, check mark and animator from that number. Each widget is tested before use, so
 * a counter may lack some.
 */
#include "board/ColourCounter.h"

#include "levels/Requirement.h"
#include "levels/ShapeDefinition.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void ColourCounter::Setup(const Requirement& requirement, engine::Color c) {
    Enable();
    if (!shapeImage) return;
    if (requirement.shape) shapeImage->sprite = _sprites.Find(requirement.shape->shapeImage);
    shapeImage->color = c;
}

void ColourCounter::Set(int required, int amount) {
    _required = required;
    // Without a requirement the count left and the widgets stay as they were; complete() is true
    // through _required alone.
    if (required <= 0) return;
    // Surplus pieces do not go negative: 12 collected of 10 leaves 0.
    _goalLeft = std::max(0, required - amount);
    if (counter) counter->text = std::to_string(_goalLeft);
    if (check) check->SetActive(_goalLeft == 0);
    const bool animate = _goalLeft >= 1 && _goalLeft <= 4;
    if (anim) anim->SetEnabled(animate);
    // Makes the text opaque again once the animator is off, whatever alpha it had.
    if (!animate && counter) counter->color.a = 1;
}

bool ColourCounter::IsEnabled() const {
    return node().activeInHierarchy();
}

engine::Color ColourCounter::GetColor() const {
    return shapeImage ? shapeImage->color : engine::Color::White();
}

void ColourCounter::Enable() {
    node().SetActive(true);
}

void ColourCounter::Disable() {
    node().SetActive(false);
}

engine::Vec3 ColourCounter::ScreenPosition() const {
    const auto* rect = node().GetComponent<engine::RectTransform>();
    if (!rect) return {};

    const engine::Vec2 c = rect->screenRect().center();
    return {c.x, c.y, 0};
}
