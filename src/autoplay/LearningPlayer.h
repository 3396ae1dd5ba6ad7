#pragma once

#include "autoplay/NoisyPlayer.h"

#include <map>
#include <vector>

namespace engine {
struct Sprite;
}

// Plays as the noisy player, and when it loses, presses Retry and plays the same board again with what
// the loss taught: the goals left over weigh more next time (a person who ran out on the squares goes
// for squares earlier), the opening moves of a lost try are avoided while the board still looks as it
// did then, and it plays more carefully with each loss.
class LearningPlayer : public NoisyPlayer {
public:
    static constexpr std::string_view kName = "learner";
    static constexpr std::string_view kStrategy =
        "plays as the noisy player, retries a lost board up to three times, weighs the goals it lost on "
        "more and avoids the openings that lost";
    static constexpr std::string_view kErrors =
        "the noisy player's, growing less with each loss; remembers only what the screen showed";
    static constexpr int kTries = 3;
    // The opening moves a lost try is remembered by.
    static constexpr size_t kRememberedMoves = 3;

    explicit LearningPlayer(uint64_t seed) : NoisyPlayer(seed) {}

    std::optional<ChainPlanner::Plan> Choose(const BoardView& view) override;
    void Ended(const BoardView& view, bool won) override;
    int Attempts() const override { return kTries; }

protected:
    float Worth(const BoardView& seen, const std::vector<int>& chain) const override;
    float Temperature() const override;

private:
    // A move as a person recalls it: which pieces it took, by where they stood, in piece sizes.
    using Recalled = std::vector<std::pair<int, int>>;
    static Recalled Recall(const BoardView& seen, const std::vector<int>& chain);
    bool LostWith(size_t move, const Recalled& chain) const;

    std::map<const engine::Sprite*, float> _emphasis;
    std::vector<std::vector<Recalled>> _lostOpenings;
    std::vector<Recalled> _thisTry;
    int _losses = 0;
};
