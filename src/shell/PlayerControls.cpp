/*
 * Maps each action to keys and a controller button in one place, BindingOf, so that Pressed, Held
 * and Released agree on what belongs to it. No state is kept between calls; the answers come from
 * the engine's input.
 */
#include "shell/PlayerControls.h"

#include "platform/Input.h"

#include <array>
#include <optional>

using engine::Key;
using engine::PadButton;

namespace {

struct Binding {
    std::array<std::optional<Key>, 2> keys;
    std::optional<PadButton> button;
};

Binding BindingOf(PlayerControls::Action action) {
    using Action = PlayerControls::Action;
    switch (action) {
    case Action::Up:
        return {{Key::Up}, PadButton::Up};
    case Action::Down:
        return {{Key::Down}, PadButton::Down};
    case Action::Left:
        return {{Key::Left}, PadButton::Left};
    case Action::Right:
        return {{Key::Right}, PadButton::Right};
    case Action::Choose:
        return {{Key::Space, Key::Enter}, PadButton::A};
    case Action::Back:
        return {{Key::Escape}, PadButton::B};
    case Action::Pause:
        // Has no key: the empty entries are skipped by the queries, so only Start answers.
        return {{}, PadButton::Start};
    case Action::Next:
        break;
    }
    // Next arrives here through its break, and has no controller button.
    return {{Key::Tab}, std::nullopt};
}

} // namespace

bool PlayerControls::Pressed(Action action) const {
    const Binding b = BindingOf(action);
    for (const auto& key : b.keys)
        if (key && _input.GetKeyDown(*key)) return true;
    return b.button && _input.GetButtonDown(*b.button);
}

bool PlayerControls::Held(Action action) const {
    const Binding b = BindingOf(action);
    for (const auto& key : b.keys)
        if (key && _input.GetKey(*key)) return true;
    return b.button && _input.GetButton(*b.button);
}

bool PlayerControls::Released(Action action) const {
    const Binding b = BindingOf(action);
    bool released = b.button && _input.GetButtonUp(*b.button);
    for (const auto& key : b.keys) released = released || (key && _input.GetKeyUp(*key));
    // Letting go of Space while Enter is still down is no release of Choose; that comes with the
    // last one let go.
    return released && !Held(action);
}
