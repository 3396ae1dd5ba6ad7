#pragma once

#include "autoplay/BoardView.h"
#include "platform/RandomGenerator.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// Chooses the next chain from what the screen shows. At skill 1 it takes the chain it values
// most: goal pieces still needed, longer chains, blasts that take goal pieces or wanted obstacles,
// the move that finishes the level. At skill 0 it takes any legal chain at random; in between it
// plays its best with a chance of `skill` and a random chain otherwise.
class ChainPlanner {
public:
    struct Plan {
        // Indices into the view's pieces, in the order the chain picks them.
        std::vector<int> chain;
        // Every piece the finger passes over, from the first pick to the last; besides the chain's
        // own picks it only crosses pieces already in the chain.
        std::vector<int> route;
        float value = 0;
        // The share of a piece's size within which its pieces were taken as touching.
        float reach = BoardView::kClearlyTouching;
    };

    using Graph = std::vector<std::vector<int>>;
    // What a look at the board finds: which pieces touch, at the closest reach that shows any two.
    struct Sight {
        Graph links;
        std::vector<std::vector<int>> groups;
        float reach = BoardView::kClearlyTouching;
    };
    // What a chain would do, as the screen lets one reckon it.
    struct Outcome {
        // Pieces taken that an open goal still needs, all told and by the goal's look.
        int goalPieces = 0;
        std::map<const engine::Sprite*, int> goalPiecesByLook;
        int cleared = 0;
        int blastPiecesSetOff = 0;
        // Takes every goal piece still needed.
        bool finishes = false;
    };

    // The shipped blast piece's reach in piece sizes, which the screen does not show.
    static const float kBlastPieceReach;
    // What one can guess it is without knowing: the reach of a chain's own blast, shown by its ring.
    static const float kGuessedBlastPieceReach;

    ChainPlanner(double skill, uint64_t seed) : _skill(skill), _random(seed) {}

    // None when the screen shows no two touching pieces of one colour.
    std::optional<Plan> Choose(const BoardView& view);

    // Every chain the planner would consider at skill 1, best first; for tests and the report.
    std::vector<Plan> Candidates(const BoardView& view) const;
    float Value(const BoardView& view, const std::vector<int>& chain) const;
    static float Value(const Outcome& outcome);

    static Sight Look(const BoardView& view);
    // Each order the group can be played in that ends somewhere else; one order when the group is
    // too short to blast, where the end changes nothing.
    static std::vector<std::vector<int>> Orders(const BoardView& view, const Sight& sight,
                                                const std::vector<int>& group);
    static Outcome Judge(const BoardView& view, const std::vector<int>& chain,
                         float blastPieceReach = kBlastPieceReach);
    // The plan for playing this chain: the finger's route over it.
    static Plan PlanFor(const Sight& sight, std::vector<int> chain, float value);

private:
    static Graph Links(const BoardView& view, float share);
    static std::vector<std::vector<int>> Groups(const Graph& links);
    std::optional<Plan> Best(const BoardView& view, const Graph& links) const;
    std::optional<Plan> RandomChain(const BoardView& view, const Graph& links);
    std::optional<Plan> ChooseAmong(const BoardView& view, const Graph& links);
    static std::vector<int> RouteFor(const Graph& links, const std::vector<int>& chain);
    static std::vector<int> OrderEndingAt(const BoardView& view, const Graph& links,
                                          const std::vector<int>& group, int end);

    double _skill;
    engine::RandomGenerator _random;
};
