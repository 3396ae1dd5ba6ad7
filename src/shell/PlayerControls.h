#pragma once

namespace engine {
class Input;
}

// What the player asks for, from the keyboard or a game controller, so that every screen and the
// board answer both alike: the arrows or the d-pad and left stick; Space, Enter or A to choose and to
// chain and shoot; Esc or B to go back; Start to pause and go on; Tab to the next button.
class PlayerControls {
public:
    enum class Action { Up, Down, Left, Right, Choose, Back, Pause, Next };

    explicit PlayerControls(const engine::Input& input) : _input(input) {}

    // Pressed this frame on any of its keys or buttons.
    bool Pressed(Action action) const;
    bool Held(Action action) const;
    // Let go of this frame, and held on none of its keys or buttons now.
    bool Released(Action action) const;

private:
    const engine::Input& _input;
};
