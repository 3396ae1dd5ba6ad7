#pragma once

#include "autoplay/BoardView.h"
#include "platform/Key.h"
#include "platform/Ref.h"

#include <optional>
#include <vector>

namespace engine {
class Application;
class Node;
} // namespace engine

// The built-in player's hands on the keyboard. A tap of a key, or a whole chain played as a person
// plays one by keys, looking at the screen after every key: the arrows walk the cursor to the chain's
// first piece, Space is held, each arrow that leads to a planned piece adds it, and Space is let go
// once no arrow leads to one. Where an arrow leads it reads off the screen by the rule the cursor
// follows (`DirectionSearch`: the nearest piece that way, and while a chain is held the nearest
// that joins it).
class KeyHands {
public:
    // A key is held a frame; the hands look again this many frames after it went down.
    static constexpr int kFramesPerKey = 4;
    // A walk to the first piece that takes more arrows than this is given up.
    static constexpr int kMostSteps = 60;

    // Presses `key` after `before` frames, then rests `after` frames.
    void Tap(engine::Key key, int before, int after);
    void PlayChain(std::vector<engine::Ref<engine::Node>> chain);
    bool busy() const;
    // One frame's worth of keys; returns true when it let go of a chain.
    bool Step(engine::Application& app);

    // Where the cursor's mark is drawn; none while it is hidden.
    static std::optional<engine::Vec2> CursorOnScreen(engine::Application& app);

private:
    enum class Phase { Idle, Tapping, Walking, Adding };

    void Press(engine::Application& app, engine::Key key);
    void Walk(engine::Application& app, const BoardView& view);
    bool Add(engine::Application& app, const BoardView& view);
    // The arrow that leads from piece `from` to piece `to` among `candidates` (indices into the view).
    static std::optional<engine::Key> ArrowTo(const BoardView& view, int from, int to,
                                              const std::vector<int>& candidates);
    // The first arrow of the shortest walk from piece `from` to piece `to`.
    static std::optional<engine::Key> FirstStep(const BoardView& view, int from, int to);

    Phase _phase = Phase::Idle;
    std::optional<engine::Key> _keyUp;
    engine::Key _tapKey = engine::Key::Enter;
    int _after = 0;
    int _wait = 0;
    int _steps = 0;
    std::vector<engine::Ref<engine::Node>> _plan;
    std::vector<engine::Ref<engine::Node>> _picked;
    // The colour of the chain's pieces, as they looked before it lit them.
    engine::Color _colour;
};
