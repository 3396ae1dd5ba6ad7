#pragma once

// The path of levels changes scenery every ten levels, and the sceneries come round again in order:
// a stretch is the ten levels of one scenery, counted from 0.
class Scenery {
public:
    static constexpr int LEVELS_EACH = 10;

    static int StretchOf(int level) { return (level - 1) / LEVELS_EACH; }
    static int FirstLevelOf(int stretch) { return stretch * LEVELS_EACH + 1; }
    static int LastLevelOf(int stretch) { return FirstLevelOf(stretch) + LEVELS_EACH - 1; }
    // Which of `count` sceneries a level is played in.
    static int IndexOf(int level, int count) { return count > 0 ? StretchOf(level) % count : 0; }
};
