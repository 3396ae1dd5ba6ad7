#pragma once

#include "autoplay/Persona.h"
#include "platform/RandomGenerator.h"

// A person's way of playing: every group is a candidate, and the better it looks the likelier it is
// taken (a softmax over what each is worth in goal pieces), so a clearly better move usually wins and
// two near-equal ones split about evenly. A person sees less than the screen holds: where pieces stand
// only to the whole pixel, nothing of where moving pieces will come to rest (it waits, as every persona
// does, for the board to settle), and not the blast piece's hidden power, which it takes to be a chain
// blast's, whose ring the game shows.
class NoisyPlayer : public Persona {
public:
    static constexpr std::string_view kName = "noisy";
    static constexpr std::string_view kStrategy =
        "weighs every group by what it looks worth in goal pieces and picks one softly: better moves "
        "likelier, near-equal ones about even";
    static constexpr std::string_view kErrors =
        "a softmax of temperature 1.5 goal pieces; sees positions to the whole pixel, takes pieces as "
        "touching only by a pixel's margin until nothing else is left, and guesses a blast piece's reach "
        "as a chain blast's";
    // How many goal pieces of difference make a move e times likelier.
    static constexpr float kTemperature = 1.5f;

    explicit NoisyPlayer(uint64_t seed) : _random(seed) {}

    std::optional<ChainPlanner::Plan> Choose(const BoardView& view) override;

    // Where a person sees the pieces: rounded to whole pixels, touching only by a clear margin.
    static BoardView AsSeen(const BoardView& view);

protected:
    // What the chain looks worth, in goal pieces.
    virtual float Worth(const BoardView& seen, const std::vector<int>& chain) const;
    virtual float Temperature() const { return kTemperature; }
    // Draws one option with a weight of e^(score / temperature).
    size_t Pick(const std::vector<Option>& options);

    engine::RandomGenerator _random;
};
