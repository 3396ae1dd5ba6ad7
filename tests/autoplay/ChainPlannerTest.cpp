// The player's choices on boards laid out by hand, as the screen would show them.
#include "autoplay/ChainPlanner.h"

#include "autoplay/HandBoard.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace hand;
using Board = HandBoard;

// As a set, for tests that care which pieces were taken but not in what order.
std::set<int> Members(const ChainPlanner::Plan& plan) {
    return {plan.chain.begin(), plan.chain.end()};
}

// What the board's own rule demands of a chain and of the finger's way across it.
void ExpectPlayable(const BoardView& view, const ChainPlanner::Plan& plan) {
    // The fatal checks here leave only this helper; the calling test carries on after them.
    ASSERT_GE(plan.chain.size(), 2u);
    for (size_t k = 1; k < plan.chain.size(); ++k) {
        bool touches = false;
        // A piece may join any earlier one, not just the one before it, since a chain can branch.
        for (size_t j = 0; j < k; ++j)
            touches = touches ||
                      BoardView::Touching(view.pieces[plan.chain[j]], view.pieces[plan.chain[k]], plan.reach);
        EXPECT_TRUE(touches) << "piece " << plan.chain[k] << " joins nothing before it";
    }
    ASSERT_EQ(plan.route.front(), plan.chain.front());
    EXPECT_EQ(plan.route.back(), plan.chain.back());
    // The finger may cross a piece again, so only first visits are matched with the chain. With
    // chain 2,1,0,3,4,5 the route 2,1,0,3,4,3,0,5 passes: the second 3 and 0 are skipped, and the
    // first visits come in chain order.
    std::set<int> picked{plan.route.front()};
    size_t next = 1;
    for (size_t k = 1; k < plan.route.size(); ++k) {
        EXPECT_TRUE(
            BoardView::Touching(view.pieces[plan.route[k - 1]], view.pieces[plan.route[k]], plan.reach))
            << "the finger jumps between pieces " << plan.route[k - 1] << " and " << plan.route[k];
        if (picked.insert(plan.route[k]).second) {
            // Keeps the index below inside the chain when the route visits more pieces than the
            // chain holds.
            ASSERT_LT(next, plan.chain.size());
            EXPECT_EQ(plan.route[k], plan.chain[next++]) << "the finger crosses a piece out of turn";
        }
    }
    // The loop judges only the pieces the finger reaches; this count shows that no piece of the
    // chain was left out.
    EXPECT_EQ(next, plan.chain.size());
}

} // namespace

TEST(ChainPlanner, LinksOnlyPiecesDrawnTouchingInOneColour) {
    struct Case {
        const char* what;
        float gap;
        const engine::Sprite* second;
        engine::Color colour;
        bool chains;
    };
    // The gap is the distance between centres in piece sizes of 50 units: 0.94 is 47 units, 0.97
    // is 48.5 and 0.99 is 49.5. Even the last is less than one diameter, yet must not join. A
    // single pair per board keeps the 0.97 case free of closer contacts.
    const Case cases[] = {
        {"resting against each other", 0.94f, &kCircle, kRed, true},
        {"another shape of the same colour", 0.94f, &kSquare, kRed, true},
        {"outlines that only just meet, when nothing else touches", 0.97f, &kCircle, kRed, true},
        {"a gap the board does not join", 0.99f, &kCircle, kRed, false},
        {"another colour", 0.94f, &kCircle, kBlue, false},
        {"an obstacle", 0.94f, &kBlock, kRed, false},
    };
    for (const Case& c : cases) {
        Board b;
        b.Piece(0, 0, kCircle, kRed).Piece(c.gap, 0, *c.second, c.colour).Goal(kCircle, kRed, 5);
        ChainPlanner planner(1, 1);
        // One piece alone makes no chain, so a pair that does not join leaves Choose without a
        // plan.
        EXPECT_EQ(planner.Choose(b.view).has_value(), c.chains) << c.what;
    }
}

TEST(ChainPlanner, AtFullSkillTakesTheGoalColourOverALongerChainOfAnother) {
    Board b;
    for (int i = 0; i < 4; ++i) b.Piece(static_cast<float>(i) * 0.9f, 0, kSquare, kBlue);
    // Pieces are numbered in the order they are added: blues 0 to 3, reds 4 to 6. Three rows
    // apart, the two groups cannot touch.
    b.Piece(0, 3, kCircle, kRed).Piece(0.9f, 3, kCircle, kRed).Piece(1.8f, 3, kCircle, kRed);
    // Nothing is left to collect for blue, so its longer chain of four earns no goal.
    b.Goal(kCircle, kRed, 10).Goal(kSquare, kBlue, 0);
    ChainPlanner planner(1, 1);
    const auto plan = planner.Choose(b.view);
    ASSERT_TRUE(plan);
    EXPECT_EQ(Members(*plan), (std::set<int>{4, 5, 6}));
    ExpectPlayable(b.view, *plan);
}

TEST(ChainPlanner, EndsABlastChainWhereItsBlastTakesTheWantedObstacles) {
    // A bent row of five reds; blocks lie next to one end only, and the blocks are a goal.
    Board b;
    for (int i = 0; i < 5; ++i) b.Piece(static_cast<float>(i) * 0.9f, 0, kCircle, kRed);
    // Both blocks are about 1.03 piece sizes from piece 4 and 1.66 from piece 3, so the end of the
    // chain decides whether they are within the blast. The red goal is already met, which leaves
    // the blocks as the only reason to prefer an end.
    b.Piece(4 * 0.9f + 0.5f, 0.9f, kBlock, engine::Color::White())
        .Piece(4 * 0.9f + 0.5f, -0.9f, kBlock, engine::Color::White());
    b.Goal(kCircle, kRed, 0).Goal(kBlock, engine::Color::White(), 2);
    ChainPlanner planner(1, 1);
    const auto plan = planner.Choose(b.view);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->chain.size(), 5u);
    EXPECT_EQ(plan->chain.back(), 4) << "the blast must go off beside the blocks";
    ExpectPlayable(b.view, *plan);
}

TEST(ChainPlanner, BranchedGroupsArePlayedByWalkingBackOverTheChain) {
    // A plus sign: the finger must come back through the middle to reach each arm.
    Board b;
    b.Piece(2, 2, kCircle, kRed);
    // Piece 0 is the middle and each arm adds an inner and an outer piece. Inner pieces of
    // neighbouring arms are 0.9 * 1.41 = 1.27 sizes apart, so the middle is the only way from arm
    // to arm.
    for (auto [dc, dr] : {std::pair{0.9f, 0.f}, {-0.9f, 0.f}, {0.f, 0.9f}, {0.f, -0.9f}})
        b.Piece(2 + dc, 2 + dr, kCircle, kRed).Piece(2 + 2 * dc, 2 + 2 * dr, kCircle, kRed);
    b.Goal(kCircle, kRed, 20);
    for (double skill : {1.0, 0.0})
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            ChainPlanner planner(skill, seed);
            const auto plan = planner.Choose(b.view);
            ASSERT_TRUE(plan);
            // Only full skill must take all nine pieces; at skill 0 the length is free, but the
            // chain must still be playable.
            if (skill == 1) {
                EXPECT_EQ(plan->chain.size(), 9u);
            }
            ExpectPlayable(b.view, *plan);
        }
}

TEST(ChainPlanner, TheSameSeedMakesTheSameChoicesAndSkillZeroPlaysAtRandom) {
    Board b;
    for (int i = 0; i < 6; ++i) b.Piece(static_cast<float>(i) * 0.9f, 0, kCircle, kRed);
    for (int i = 0; i < 6; ++i) b.Piece(static_cast<float>(i) * 0.9f, 3, kSquare, kBlue);
    b.Goal(kCircle, kRed, 20);
    auto choices = [&](double skill, uint64_t seed) {
        // A new planner for each call starts again from the seed, while the twelve choices share
        // one planner. The board stays the same, so differences within a run come from the planner
        // alone.
        ChainPlanner planner(skill, seed);
        std::vector<std::vector<int>> chains;
        for (int i = 0; i < 12; ++i) chains.push_back(planner.Choose(b.view)->chain);
        return chains;
    };
    EXPECT_EQ(choices(0.5, 7), choices(0.5, 7));
    EXPECT_NE(choices(0.5, 7), choices(0.5, 8));
    std::set<size_t> lengths;
    std::set<int> colours;
    for (const auto& chain : choices(0, 3)) {
        lengths.insert(chain.size());
        // A chain has one colour, so its first piece tells it: 0 to 5 are the reds, 6 to 11 the
        // blues.
        colours.insert(chain.front() < 6 ? 0 : 1);
    }
    EXPECT_GT(lengths.size(), 2u) << "random chains of every length";
    EXPECT_EQ(colours.size(), 2u) << "random chains of every colour";
    for (const auto& chain : choices(1, 3)) EXPECT_EQ(chain.size(), 6u);
}
