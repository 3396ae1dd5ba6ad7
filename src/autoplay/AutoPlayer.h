#pragma once

#include "autoplay/BoardView.h"
#include "autoplay/ChainPlanner.h"
#include "autoplay/KeyHands.h"
#include "autoplay/Persona.h"
#include "autoplay/PileWatch.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

// A player that watches the screen and plays with the pointer, as a finger would: it taps the
// start dialog away, waits for the board to settle, presses on the first piece of the chain it
// chose, glides across the others at a human pace and lets go. Or it plays by keys, as a person at
// the keyboard would (`KeyHands`). It never touches the board's internals, so it plays by exactly
// the rules a person plays by. Which chain it plays is its persona's choice; after a loss it tries
// the same board again while the persona wants another try.
class AutoPlayer : public engine::Component {
public:
    static constexpr double kDefaultSkill = 0.75;
    // Frames the finger takes from one piece to the next: about fifteen pieces a second.
    static constexpr int kFramesPerHop = 4;

    // After an end dialog, goes on to the next level or tries again, so a demo keeps playing.
    bool playOn = false;
    // Plays by keys instead of the pointer: the board's cursor and the chain key, the screens' focus.
    bool byKeys = false;

    // The built-in persona at this skill.
    void Configure(double skill, uint64_t seed);
    void Configure(std::unique_ptr<Persona> persona);

    // The chain last chosen, in the order its pieces are meant to join, and how many were chosen.
    // The board may shift under the finger, so the chain let go of can differ.
    const std::vector<engine::Ref<engine::Node>>& lastChain() const { return _lastChain; }
    int plans() const { return _plans; }
    // Chains let go of.
    int releases() const { return _releases; }
    const Persona& persona() const { return *_persona; }
    // Tries at the board so far, the one under way included.
    int tries() const { return _tries; }

protected:
    void Update() override;

private:
    // One frame's worth of finger: a fixed point or a piece it follows, held or lifted. A glide
    // covers the way from where the finger was to the piece over its frames.
    struct Step {
        engine::Ref<engine::Node> piece;
        engine::Vec2 point{};
        bool held = false;
        int frames = 1;
        bool glide = false;
        // The lift that ends a chain.
        bool letsGo = false;
        // The way onto a piece not yet in the chain.
        bool picks = false;
        // Rests wherever the finger is by then.
        bool stays = false;
    };

    void Decide();
    void AtEnd(const BoardView& view);
    void Perform();
    void Tap(engine::Vec2 at);
    // A button a person chooses: a tap on it, or by keys `key` once the focus is on it (Tab moves
    // it there first). True once it is pressed, false while the focus is still on its way.
    bool Choose(const char* button, engine::Key key, int before, int after);
    void Drag(const BoardView& view, const ChainPlanner::Plan& plan);
    void Wait(int frames) { _steps.push_back({{}, {}, false, frames, false, false, false, true}); }
    bool StillReachable(const Step& pick) const;
    void LetGoEarly();

    std::unique_ptr<Persona> _persona;
    KeyHands _keys;
    std::deque<Step> _steps;
    int _stepFrame = 0;
    engine::Vec2 _finger{};
    engine::Vec2 _glideFrom{};
    PileWatch _watch;
    float _pieceDiameter = 0;
    float _reach = BoardView::kClearlyTouching;
    std::vector<engine::Ref<engine::Node>> _picked;
    std::vector<engine::Ref<engine::Node>> _lastChain;
    int _plans = 0;
    int _releases = 0;
    int _tries = 1;
    // The end dialog the persona has been told of, so it hears of each end once.
    bool _toldOfEnd = false;
    // Its button was pressed; the dialog may stay up a while as the next board loads.
    bool _answeredEnd = false;
};
