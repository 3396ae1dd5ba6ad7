/*
 * Pins the board's rules with tables of inputs and expected results, many of them just on either
 * side of a threshold. The rules are called with plain values, so no application or scene is
 * needed. The score thresholds for stars are also checked against ScoreFor and StarsFor, so those
 * three have to change together.
 */
#include "rules/BoardRules.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using engine::Vec3;

TEST(BoardRulesJoin, PiecesOfOneColourJoinBelowTheJoinDistanceOnly) {
    // About 48.99. The offset (40, 28) has the squared length 1600 + 784 = 2384 and joins; (40,
    // 29) has 2441 and does not.
    const float reach = std::sqrt(2400.0f);
    struct Case {
        int colourA, colourB;
        Vec3 b;
        bool joins;
    };
    for (const Case c : {Case{1, 1, {reach - 0.01f, 0, 0}, true}, Case{1, 1, {reach + 0.01f, 0, 0}, false},
                         Case{1, 1, {0, 0, 0}, true}, Case{1, 2, {0, 0, 0}, false},
                         Case{3, 3, {40, 28, 0}, true}, Case{3, 3, {40, 29, 0}, false},
                         Case{3, 3, {0, 0, 48.9f}, true}, Case{0, 0, {-30, -38.7f, 0}, true}}) {
        EXPECT_EQ(BoardRules::Joins(c.colourA, {0, 0, 0}, c.colourB, c.b), c.joins)
            << c.colourA << "/" << c.colourB << " at " << c.b.x << "," << c.b.y << "," << c.b.z;
    }
    // Comparisons with NaN are false, so the rule has to ask for "nearer than" and not for the
    // opposite of "too far".
    EXPECT_FALSE(BoardRules::Joins(1, {0, 0, 0}, 1, {std::numeric_limits<float>::quiet_NaN(), 0, 0}));
}

TEST(BoardRulesObstacles, AreThePercentageOfThePlacesTruncatedInFloats) {
    struct Case {
        float percentage;
        int64_t places;
        int32_t count;
    };
    // The fraction is dropped, not rounded: 10% of 57 is 5.7 and gives 5.
    for (const Case c : {Case{5, 19, 0}, Case{5, 20, 1}, Case{0, 60, 0}, Case{100, 60, 60}, Case{10, 57, 5},
                         Case{33.3f, 3, 0}, Case{34, 3, 1}, Case{50, 0, 0}, Case{12.5f, 180, 22}}) {
        EXPECT_EQ(BoardRules::ObstacleCount(c.percentage, c.places), c.count)
            << c.percentage << "% of " << c.places;
    }
}

TEST(BoardRulesBlasts, AChainArmsABlastFromFiveAndAMegaBlastFromNine) {
    struct Case {
        int length;
        const BoardRules::BlastSize* blast;
    };
    // Addresses are compared, so BlastFor has to return the shared constants themselves, not
    // copies.
    for (const Case c :
         {Case{0, nullptr}, Case{4, nullptr}, Case{5, &BoardRules::kBlast}, Case{8, &BoardRules::kBlast},
          Case{9, &BoardRules::kMegaBlast}, Case{60, &BoardRules::kMegaBlast}}) {
        EXPECT_EQ(BoardRules::BlastFor(c.length), c.blast) << c.length;
    }
    EXPECT_EQ(BoardRules::kBlast.radiusSq, 4000.0f);
    EXPECT_EQ(BoardRules::kMegaBlast.radiusSq, 6750.0f);
    EXPECT_EQ(BoardRules::kBlast.indicatorScale, 100.0f);
    EXPECT_EQ(BoardRules::kMegaBlast.indicatorScale, 144.0f);
}

TEST(BoardRulesBlasts, ABlastPieceReachesTwiceAsFarPerPowerFromNine) {
    struct Case {
        int power;
        float reachSq, push;
    };
    // The squared reach is 500 per power up to 8 and 1000 from 9, so it jumps from 4000 to 9000.
    // The push stays at 500 per power.
    for (const Case c : {Case{0, 0, 0}, Case{1, 500, 500}, Case{4, 2000, 2000}, Case{8, 4000, 4000},
                         Case{9, 9000, 4500}, Case{10, 10000, 5000}}) {
        EXPECT_EQ(BoardRules::BlastPieceReachSq(c.power), c.reachSq) << c.power;
        EXPECT_EQ(BoardRules::BlastPush(c.power), c.push) << c.power;
    }
}

TEST(BoardRulesStars, ComeFromTheMovesLeftOverTheLimit) {
    struct Case {
        int left, limit, stars;
    };
    // The cases fit a third of the limit for three stars and a sixth for two: of 20 moves, 7 left
    // earn three and 6 only two.
    for (const auto c : {Case{12, 12, 3}, Case{4, 12, 3}, Case{3, 12, 2}, Case{2, 12, 2}, Case{1, 12, 1},
                         Case{0, 12, 1}, Case{7, 20, 3}, Case{6, 20, 2}, Case{3, 20, 1}, Case{0, 0, 3}})
        EXPECT_EQ(BoardRules::StarsFor(c.left, c.limit), c.stars) << c.left << " of " << c.limit;
    // Ten points a piece and fifty a move left: 250 + 200.
    EXPECT_EQ(BoardRules::ScoreFor(25, 4), 450);
    EXPECT_EQ(BoardRules::ScoreFor(-3, -1), 0) << "nothing below none";
}

TEST(BoardRulesStars, TheScoreThresholdsAreWhereAWinsScoreEarnsItsStars) {
    EXPECT_EQ(BoardRules::StarScore(1, 30, 12), 300) << "the goals met earn the first star";
    EXPECT_EQ(BoardRules::StarScore(2, 30, 12), 400);
    EXPECT_EQ(BoardRules::StarScore(3, 30, 12), 500);
    EXPECT_EQ(BoardRules::StarScore(3, 30, 0), 300) << "without a limit every win has three";
    for (const int limit : {1, 5, 12, 20, 31}) {
        for (int left = 0; left <= limit; ++left) {
            const int score = BoardRules::ScoreFor(30, left);
            int passed = 0;
            // Keeps the highest star reached. With 3 of 12 moves left the score is 300 + 150 =
            // 450, past 400 but short of 500: two stars.
            for (int stars = 1; stars <= BoardRules::kMaxStars; ++stars)
                if (score >= BoardRules::StarScore(stars, 30, limit)) passed = stars;
            EXPECT_EQ(passed, BoardRules::StarsFor(left, limit)) << left << " of " << limit;
        }
    }
}

TEST(BoardRulesScore, EachGoalCountsItsPiecesUpToItsNumber) {
    struct Case {
        std::vector<int> required, collected;
        int pieces;
    };
    // Each goal is held between 0 and its number before adding, so {14, 9} of {10, 5} gives 15. A
    // goal without a collected entry adds nothing.
    for (const Case& c : {Case{{10, 5}, {3, 2}, 5}, Case{{10, 5}, {14, 9}, 15}, Case{{-1, 4}, {6, 1}, 1},
                          Case{{3}, {-2}, 0}, Case{{3, 3}, {3}, 3}})
        EXPECT_EQ(BoardRules::GoalPieces(c.required, c.collected), c.pieces) << c.pieces;
}
