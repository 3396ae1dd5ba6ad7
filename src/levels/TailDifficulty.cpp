/*
 * Turns a level number past the records into a band, and the band into a window of records and
 * scaled goals and moves.
 */
#include "levels/TailDifficulty.h"

#include <algorithm>
#include <cmath>

int32_t TailDifficulty::Band(int32_t levelNumber, int32_t records) {
    if (levelNumber <= records) return 0;
    // Subtracting 1 keeps the first kBandLevels levels past the records in band 0.
    return std::min((levelNumber - records - 1) / kBandLevels, kCeilingBand);
}

std::pair<int32_t, int32_t> TailDifficulty::Stretch(int32_t band, int32_t repeatFrom, int32_t records) {
    const int32_t width = std::min(kStretchRecords, records - repeatFrom);
    const int32_t slide = records - width - repeatFrom;
    // Multiplying before the integer division keeps the steps between: band 0 starts at
    // repeatFrom, and kCeilingBand ends the window at the last record.
    const int32_t first = repeatFrom + slide * std::clamp(band, 0, kCeilingBand) / kCeilingBand;
    return {first, first + width};
}

namespace {

int32_t Scaled(int32_t authored, float perBand, int32_t band) {
    if (authored <= 0 || band <= 0) return authored;
    return static_cast<int32_t>(
        std::lround(static_cast<float>(authored) * (1 + perBand * static_cast<float>(band))));
}

} // namespace

int32_t TailDifficulty::GoalCount(int32_t authored, int32_t band) {
    return Scaled(authored, kGoalsPerBand, band);
}

int32_t TailDifficulty::Moves(int32_t authored, int32_t band) {
    return Scaled(authored, kMovesPerBand, band);
}
