#pragma once

#include "autoplay/PileWatch.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/RandomGenerator.h"
#include "platform/Ref.h"

#include <deque>
#include <optional>
#include <vector>

class BoardView;
class Bubble;
class BubbleShooterLogic;
class Shooter;
class ShootingRules;

// A greedy player of the aim-and-shoot mode, who plays with the pointer as a finger would: it taps the
// start dialog away, waits for the ball to come to rest and the pile to settle, then sweeps the finger
// round the ball and watches where the aiming line ends. Of the directions whose line ends on a piece
// the ball takes, it shoots where the largest group is, groups that count for an open goal first,
// with a finger that lands a little off where it meant, the less the more skilled it is.
class ShotPlayer : public engine::Component {
public:
    // Directions swept, evenly from just above one side to just above the other.
    static constexpr int kAimSteps = 49;
    static constexpr float kLowestAimDegrees = 12;
    // How far from the ball the finger aims, in pixels.
    static constexpr float kAimReach = 240;
    // Frames the finger rests on each direction before the line is read.
    static constexpr int kFramesPerAim = 3;

    // A finger lands this many pixels off where it meant at skill 0, none at skill 1.
    static constexpr float kMostMissPixels = 16;

    // After an end dialog, goes on to the next level or tries again, so a demo keeps playing.
    bool playOn = false;

    // Skill 0..1: how close to its chosen direction the finger comes; the seed, where it lands.
    void Configure(double skill, uint64_t seed);

    // Shots let go of.
    int shots() const { return _shots; }

protected:
    void Update() override;

private:
    struct Step {
        engine::Vec2 point{};
        bool held = false;
        int frames = 1;
        // The lift that fires.
        bool fires = false;
    };
    struct Scene {
        engine::Ref<BubbleShooterLogic> board;
        engine::Ref<Shooter> shooter;
        engine::Ref<ShootingRules> rules;
    };

    Scene Find() const;
    void Decide(const Scene& scene);
    bool Settled(const Scene& scene, const BoardView& view);
    void Tap(engine::Vec2 at);
    void Sweep(const Scene& scene);
    // What the line for this direction is worth: -1 when it ends on nothing, else a score.
    int Judge(const Scene& scene) const;
    // The direction to shoot; -1 when no line ends on anything the ball takes.
    int BestStep() const;
    int GroupValue(const Scene& scene, const Bubble& hit) const;
    engine::Vec2 AimPoint(const Scene& scene, int step) const;
    void Perform();

    std::deque<Step> _steps;
    int _stepFrame = 0;
    PileWatch _watch;
    // While sweeping: the direction under the finger and its frames so far.
    std::optional<int> _sweep;
    int _sweepFrame = 0;
    // What the line was worth in each direction swept so far.
    std::vector<int> _values;
    int _shots = 0;
    float _miss = 0;
    engine::RandomGenerator _random;
};
