#pragma once

// The level numbers the game plays, from the command line or the stored progress alike. The level
// map counts a page of numbers on from the furthest level reached, so a number near the top of the
// int range, which a hand-edited settings file may hold, would overflow there.
struct LevelNumber {
    static constexpr int kLowest = 1;
    static constexpr int kHighest = 1000000;
};
