#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <array>

namespace engine {
class Clock;
class Image;
class RectTransform;
class Text;
} // namespace engine

class BubbleShooterLogic;
class WinBonus;

// The HUD's score and its bar toward the stars. Each star has a mark at a fixed point of the bar, which
// stands for the least score of that star (from the star rule); between two marks the bar fills in
// proportion to the score, and a mark lights once the bar reaches it. So the goals met light the first,
// and the moves turned in at the win the others, however many pieces the goals hold.
class ScoreBar : public engine::Component {
public:
    explicit ScoreBar(const engine::Clock& clock) : _clock(clock) {}

    // How fast the bar catches up with the score, in bar lengths a second.
    static constexpr float FILL_PER_SECOND = 1.2f;
    // Where the marks of the three stars stand along the bar.
    static constexpr std::array<float, 3> MARKS{0.6f, 0.8f, 1.0f};

    // Authored
    engine::Ref<BubbleShooterLogic> board;
    // May be empty: the board's own score is shown then.
    engine::Ref<WinBonus> bonus;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Image> fill;
    std::array<engine::Ref<engine::Image>, 3> stars{};
    engine::Color litStar{1.0f, 0.84f, 0.30f, 1};
    engine::Color unlitStar{0.42f, 0.44f, 0.60f, 1};

    int shownScore() const;
    // The least score of each star on the board's level; all zero before it is set up.
    std::array<int, 3> Thresholds() const;
    // Where the bar is now and where it heads for, as parts of its length.
    float filled() const { return _filled; }
    float Target() const;
    // Where `score` stands along the bar of a level with these thresholds.
    static float Along(int score, const std::array<int, 3>& thresholds);
    int starsLit() const;

protected:
    void Start() override { PlaceStars(); }
    void Update() override;

private:
    void PlaceStars();

    const engine::Clock& _clock;
    float _filled = 0;
};
