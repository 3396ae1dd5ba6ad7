#include "board/DirectionSearch.h"

#include <gtest/gtest.h>
#include <vector>

using Direction = DirectionSearch::Direction;

// On a staggered board each piece has six neighbours 50 apart: beside it, and up or down a half step
// to either side. Farther out lie the pieces two rows up and two places along.
TEST(DirectionSearch, AnArrowLeadsToTheNearestPieceThatWayPreferringOneStraightAhead) {
    const std::vector<engine::Vec3> board{
        {50, 0, 0},    {-50, 0, 0}, {25, 43, 0}, {-25, 43, 0}, {25, -43, 0},
        {-25, -43, 0}, {0, 86, 0},  {100, 0, 0}, {0, -86, 0},
    };
    struct Case {
        Direction direction;
        size_t expected;
    };
    for (const Case c : {Case{Direction::Right, 0}, Case{Direction::Left, 1}, Case{Direction::Up, 2},
                         Case{Direction::Down, 4}}) {
        EXPECT_EQ(DirectionSearch::Nearest({0, 0, 0}, c.direction, board), c.expected)
            << static_cast<int>(c.direction);
    }
}

TEST(DirectionSearch, APieceFarOffToTheSideOrBehindLeadsNowhere) {
    struct Case {
        const char* what;
        engine::Vec3 piece;
        bool reached;
    };
    for (const Case c :
         {Case{"69 degrees off", {18, 47, 0}, true}, Case{"72 degrees off", {15, 47, 0}, false},
          Case{"straight above", {0, 50, 0}, false}, Case{"behind", {-40, 0, 0}, false},
          Case{"on the spot", {0, 0, 0}, false}, Case{"far ahead", {900, 0, 0}, true}}) {
        const std::vector<engine::Vec3> board{c.piece};
        EXPECT_EQ(DirectionSearch::Nearest({0, 0, 0}, Direction::Right, board).has_value(), c.reached)
            << c.what;
    }
    EXPECT_FALSE(DirectionSearch::Nearest({0, 0, 0}, Direction::Up, {}).has_value()) << "an empty board";
}
