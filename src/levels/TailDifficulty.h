#pragma once

#include <cstdint>
#include <utility>

// How hard a level past the catalogue's records is. Those levels go on in bands of kBandLevels
// level numbers; each band draws its record from a later stretch of the repeated records and asks
// for more goal pieces in a few more moves, the goals growing faster than the moves, so that the
// levels keep getting harder with their number. From band kCeilingBand on every band is as hard as
// that one: the ceiling, so that no level number asks more than a person can do.
class TailDifficulty {
public:
    static constexpr int32_t kBandLevels = 10;
    static constexpr int32_t kCeilingBand = 4;
    // How many records a band draws from.
    static constexpr int32_t kStretchRecords = 10;
    // Per band: the share more goal pieces, and the share more moves.
    static constexpr float kGoalsPerBand = 0.12f;
    static constexpr float kMovesPerBand = 0.04f;

    // The band of a level number: 0 for the catalogue's own levels and the first band past them,
    // kCeilingBand at most.
    static int32_t Band(int32_t levelNumber, int32_t records);
    // The records [first, end) a band draws from, within the repeated ones [repeatFrom, records):
    // the first stretch of them for band 0, sliding to the last stretch at the ceiling.
    static std::pair<int32_t, int32_t> Stretch(int32_t band, int32_t repeatFrom, int32_t records);
    // A goal's piece count and a move limit in a band; none of them less than authored.
    static int32_t GoalCount(int32_t authored, int32_t band);
    static int32_t Moves(int32_t authored, int32_t band);
};
