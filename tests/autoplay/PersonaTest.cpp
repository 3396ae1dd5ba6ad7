// How each persona chooses, on boards laid out by hand as the screen would show them.
#include "autoplay/Persona.h"

#include "autoplay/CautiousPlayer.h"
#include "autoplay/GoalSeeker.h"
#include "autoplay/GreedyPlayer.h"
#include "autoplay/HandBoard.h"
#include "autoplay/LearningPlayer.h"
#include "autoplay/NoisyPlayer.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using namespace hand;

std::set<int> Members(const ChainPlanner::Plan& plan) {
    return {plan.chain.begin(), plan.chain.end()};
}

// A row of `n` touching pieces from a column on a row.
HandBoard& Row(HandBoard& b, int n, float col, float row, const engine::Sprite& look, engine::Color colour) {
    for (int i = 0; i < n; ++i) b.Piece(col + static_cast<float>(i) * 0.9f, row, look, colour);
    return b;
}

} // namespace

TEST(Persona, EveryNamedPersonaIsMadeAndDescribed) {
    for (const auto& d : Persona::All()) {
        EXPECT_NE(Persona::Make(d.name, 0.5, 1), nullptr) << d.name;
        EXPECT_FALSE(d.strategy.empty()) << d.name;
        EXPECT_FALSE(d.errors.empty()) << d.name;
    }
    EXPECT_EQ(Persona::Make("grumpy", 0.5, 1), nullptr);
    const auto population = Persona::PopulationNames();
    EXPECT_EQ(std::count(population.begin(), population.end(), std::string(Persona::kBuiltIn)), 0);
    EXPECT_FALSE(Persona::Find("random")->inPopulation) << "the random player is the floor, not a player";
}

// Two red goal pieces against four blue ones that count for nothing, and a second red pair of three.
TEST(Persona, TheGreedyPlayerTakesTheBiggestGroupThatCountsForAGoal) {
    HandBoard b;
    Row(b, 4, 0, 0, kSquare, kBlue);
    Row(b, 2, 0, 3, kCircle, kRed);
    Row(b, 3, 0, 6, kCircle, kRed);
    b.Goal(kCircle, kRed, 10);
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        const auto plan = GreedyPlayer(seed).Choose(b.view);
        ASSERT_TRUE(plan);
        EXPECT_EQ(Members(*plan), (std::set<int>{6, 7, 8}));
    }
}

// A red goal row of three whose middle is a blast piece, beside a plain red pair.
TEST(Persona, TheCautiousPlayerSavesBlastPiecesUntilTheLastMoves) {
    HandBoard b;
    b.Piece(0, 0, kCircle, kRed).Piece(0.9f, 0, kBlastPiece, kRed).Piece(1.8f, 0, kCircle, kRed);
    Row(b, 2, 0, 6, kCircle, kRed);
    b.Goal(kCircle, kRed, 30);
    const std::set<int> withBlast{0, 1, 2};
    struct Case {
        int movesLeft;
        bool spends;
    };
    for (const Case c : {Case{10, false}, Case{CautiousPlayer::kSpendFromMovesLeft, true}}) {
        b.view.movesLeft = c.movesLeft;
        const auto cautious = CautiousPlayer().Choose(b.view);
        const auto seeker = GoalSeeker().Choose(b.view);
        ASSERT_TRUE(cautious && seeker);
        EXPECT_EQ(Members(*seeker), withBlast);
        EXPECT_EQ(Members(*cautious) == withBlast, c.spends) << c.movesLeft << " moves left";
    }
}

// Three red goal groups worth three, two and one goal pieces more than nothing.
TEST(Persona, TheNoisyPlayerChoosesSoftlyBetterMovesLikelier) {
    HandBoard b;
    Row(b, 4, 0, 0, kCircle, kRed);
    Row(b, 3, 0, 3, kCircle, kRed);
    Row(b, 2, 0, 6, kCircle, kRed);
    b.Goal(kCircle, kRed, 50);
    std::map<size_t, int> bySize;
    constexpr int kDraws = 3000;
    NoisyPlayer noisy(7);
    for (int i = 0; i < kDraws; ++i) ++bySize[noisy.Choose(b.view)->chain.size()];
    // e^(Δ/1.5) between neighbours: about 0.56, 0.29 and 0.15 of the draws.
    EXPECT_NEAR(bySize[4] / double(kDraws), 0.56, 0.04);
    EXPECT_NEAR(bySize[3] / double(kDraws), 0.29, 0.04);
    EXPECT_NEAR(bySize[2] / double(kDraws), 0.15, 0.03);
}

// Pieces less than a pixel inside the touching distance: the screen draws them touching, the eye
// cannot tell; a clear pair elsewhere is what a person plays.
TEST(Persona, TheNoisyPlayerDoesNotSeeSubPixelDistances) {
    HandBoard b;
    const float justInside = BoardView::kClearlyTouching - 0.8f / kSize;
    b.Piece(0, 0, kCircle, kRed).Piece(justInside, 0, kCircle, kRed);
    Row(b, 2, 0, 4, kSquare, kBlue);
    b.Goal(kCircle, kRed, 10);
    const auto seeker = GoalSeeker().Choose(b.view);
    ASSERT_TRUE(seeker);
    EXPECT_EQ(Members(*seeker), (std::set<int>{0, 1}));
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        const auto noisy = NoisyPlayer(seed).Choose(b.view);
        ASSERT_TRUE(noisy);
        EXPECT_EQ(Members(*noisy), (std::set<int>{2, 3}));
    }
    // With nothing clearer on the board, it leans in and plays the pair after all.
    b.view.pieces.resize(2);
    const auto leaning = NoisyPlayer(1).Choose(b.view);
    ASSERT_TRUE(leaning);
    EXPECT_EQ(Members(*leaning), (std::set<int>{0, 1}));
}

// Two red goal groups worth the same: the first try picks either; after a loss with one, the
// learner opens with the other.
TEST(Persona, TheLearnerAvoidsTheOpeningThatLost) {
    HandBoard b;
    Row(b, 3, 0, 0, kCircle, kRed);
    Row(b, 3, 0, 4, kCircle, kRed);
    b.Goal(kCircle, kRed, 30);
    int switched = 0, first = 0;
    constexpr int kLearners = 200;
    for (uint64_t seed = 1; seed <= kLearners; ++seed) {
        LearningPlayer learner(seed);
        const auto opening = learner.Choose(b.view);
        first += opening->chain.front() < 3 ? 1 : 0;
        learner.Ended(b.view, false);
        const bool again = learner.Choose(b.view)->chain.front() < 3;
        switched += again != (opening->chain.front() < 3) ? 1 : 0;
    }
    EXPECT_GT(first, kLearners / 4) << "a first try has nothing to go on";
    EXPECT_LT(first, kLearners * 3 / 4);
    EXPECT_GT(switched, kLearners * 9 / 10);
}

// Red and blue goal pairs worth the same; a loss left only blue pieces over.
TEST(Persona, TheLearnerWeighsTheGoalItLostOnMore) {
    HandBoard lost;
    lost.Goal(kCircle, kRed, 0).Goal(kSquare, kBlue, 6);
    HandBoard b;
    Row(b, 2, 0, 0, kCircle, kRed);
    Row(b, 2, 0, 4, kSquare, kBlue);
    b.Goal(kCircle, kRed, 20).Goal(kSquare, kBlue, 20);
    int blueBefore = 0, blueAfter = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        LearningPlayer learner(seed);
        learner.Ended(lost.view, false);
        blueAfter += learner.Choose(b.view)->chain.front() >= 2 ? 1 : 0;
        blueBefore += NoisyPlayer(seed).Choose(b.view)->chain.front() >= 2 ? 1 : 0;
    }
    EXPECT_NEAR(blueBefore, 100, 25);
    EXPECT_GT(blueAfter, 150);
}
