/*
 * Tests that JoinGrid finds whether any two pieces of one colour lie closer than the joining
 * distance. Hand-made pairs probe cell edges and the limit itself, and random boards are compared
 * with a plain search through all pairs. One grid is reused throughout each test, so pieces left
 * over from an earlier board would show up as wrong answers.
 */
#include "board/JoinGrid.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// This is a squared distance, so pieces join below about 48.99 units.
constexpr float kJoinSq = 2400;

struct Piece {
    engine::Vec3 at;
    int colour;
};

// Each piece is looked up against those added before it, so a pair is met when its second piece
// arrives. Returning early leaves the grid part filled, which the next call's Clear undoes.
bool AnyJoin(JoinGrid& grid, const std::vector<Piece>& pieces) {
    grid.Clear(pieces.size());
    for (const Piece& p : pieces)
        if (grid.AddAndFindJoin(p.at, p.colour)) return true;
    return false;
}

bool AnyJoinByPairs(const std::vector<Piece>& pieces) {
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            if (pieces[i].colour == pieces[j].colour &&
                engine::Vec3::SqrDistance(pieces[i].at, pieces[j].at) < kJoinSq)
                return true;
    return false;
}

} // namespace

TEST(JoinGrid, TwoPiecesJoinBelowTheDistanceWhateverCellsTheyFallIn) {
    // The cells are about 49 units wide; pairs straddle their edges, corners and the origin.
    struct Case {
        Piece a, b;
        bool joins;
        const char* what;
    };
    // Around the limit, 48.98 squared is about 2399 and joins, 49 squared is 2401 and does not,
    // and 35 both ways gives 2450. Depth counts too: 10 across and 55 deep gives 3125.
    const Case cases[] = {
        {{{10, 10, 5}, 1}, {{50, 10, 5}, 1}, true, "side by side across a cell edge"},
        {{{-1, -1, 5}, 1}, {{30, 30, 5}, 1}, true, "diagonally across the origin"},
        {{{48, 48, 5}, 1}, {{50, 50, 5}, 1}, true, "either side of a cell corner"},
        {{{0, 0, 5}, 1}, {{48.98f, 0, 5}, 1}, true, "just inside the distance"},
        {{{0, 0, 5}, 1}, {{49.0f, 0, 5}, 1}, false, "just outside it"},
        {{{0, 0, 5}, 1}, {{35, 35, 5}, 1}, false, "a diagonal beyond it"},
        {{{0, 0, 5}, 1}, {{10, 0, 5}, 2}, false, "near but of another colour"},
        {{{0, 0, 5}, 1}, {{10, 0, 60}, 1}, false, "near on the board but far in depth"},
        {{{-5000, 7000, 5}, 3}, {{-4990, 7000, 5}, 3}, true, "far from the origin"},
        {{{1e30f, 0, 5}, 3}, {{0, 0, 5}, 3}, false, "one flung out of reach"},
    };
    JoinGrid grid;
    for (const Case& c : cases) {
        EXPECT_EQ(AnyJoin(grid, {c.a, c.b}), c.joins) << c.what;
        EXPECT_EQ(AnyJoin(grid, {c.b, c.a}), c.joins) << c.what << ", the other way round";
    }
}

TEST(JoinGrid, AgreesWithEveryPairOnRandomBoardsAndForgetsEachBoard) {
    // The fixed seed gives the same boards on each run of a build.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-600, 600);
    JoinGrid grid;
    int joined = 0;
    for (int board = 0; board < 400; ++board) {
        // Boards hold from 2 to 61 pieces.
        const int count = 2 + board % 60;
        std::vector<Piece> pieces;
        for (int i = 0; i < count; ++i)
            pieces.push_back({{place(random), place(random), 5}, static_cast<int>(random() % 12)});
        const bool expected = AnyJoinByPairs(pieces);
        joined += expected;
        ASSERT_EQ(AnyJoin(grid, pieces), expected) << "board " << board;
    }
    EXPECT_GT(joined, 50) << "the boards test both answers";
    EXPECT_LT(joined, 350);
}
