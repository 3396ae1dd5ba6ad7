#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace engine {
class Animator;
class Image;
class Node;
class SpriteLibrary;
class Text;
} // namespace engine

struct Requirement;

// One goal counter: the goal's shape in its colour, the pieces still to collect, a check mark.
class ColourCounter : public engine::Component {
public:
    explicit ColourCounter(const engine::SpriteLibrary& sprites) : _sprites(sprites) {}

    engine::Ref<engine::Image> shapeImage;
    engine::Ref<engine::Text> counter;
    engine::Ref<engine::Node> check;
    engine::Ref<engine::Animator> anim;

    void Setup(const Requirement& requirement, engine::Color c);
    void Set(int required, int amount);
    bool complete() const { return _required <= 0 || _goalLeft == 0; }
    int GetGoalLeft() const { return _goalLeft; }
    int required() const { return _required; }
    bool IsEnabled() const;
    engine::Color GetColor() const;
    void Enable();
    void Disable();
    // Where the counter sits on the screen, in pixels from the bottom-left.
    engine::Vec3 ScreenPosition() const;

private:
    const engine::SpriteLibrary& _sprites;
    int _goalLeft = 0;
    int _required = 0;
};
