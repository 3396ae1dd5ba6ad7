/*
 * Tests pieces one by one against those added before. Each bucket is a linked list: _heads holds
 * the index of its newest entry and next leads to older ones. Clear must run first, since it sets
 * the cell width and creates the buckets.
 */
#include "board/JoinGrid.h"

#include "rules/BoardRules.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNone = -1;

// Far-flung or broken positions land in the outermost cells rather than overflowing.
long long CellOf(float v, float cell) {
    const double c = std::floor(static_cast<double>(v) / cell);
    return std::isnan(c) ? 0 : static_cast<long long>(std::clamp(c, -1e15, 1e15));
}

} // namespace

void JoinGrid::Clear(size_t pieces) {
    _cell = std::sqrt(BoardRules::kJoinDistanceSq);
    // The count must stay a power of two because Bucket masks with size minus one. 100 pieces give
    // 256 buckets, the first doubling of 64 that reaches 200.
    size_t buckets = 64;
    while (buckets < pieces * 2) buckets *= 2;
    _heads.assign(std::max(buckets, _heads.size()), kNone);
    _entries.clear();
    if (_entries.capacity() < pieces) _entries.reserve(pieces);
}

size_t JoinGrid::Bucket(long long cellX, long long cellY) const {
    const auto h = static_cast<unsigned long long>(cellX) * 0x9E3779B97F4A7C15ull ^
                   static_cast<unsigned long long>(cellY) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<size_t>(h >> 17) & (_heads.size() - 1);
}

bool JoinGrid::AddAndFindJoin(engine::Vec3 position, int colourId) {
    const long long cx = CellOf(position.x, _cell), cy = CellOf(position.y, _cell);
    for (long long y = cy - 1; y <= cy + 1; ++y)
        for (long long x = cx - 1; x <= cx + 1; ++x)
            for (int i = _heads[Bucket(x, y)]; i != kNone; i = _entries[static_cast<size_t>(i)].next) {
                const Entry& e = _entries[static_cast<size_t>(i)];
                // A match returns before the piece is stored, which suits a caller that stops at
                // the first join.
                if (BoardRules::Joins(e.colourId, e.position, colourId, position)) return true;
            }
    const size_t bucket = Bucket(cx, cy);
    _entries.push_back({position, colourId, _heads[bucket]});
    _heads[bucket] = static_cast<int>(_entries.size() - 1);
    return false;
}
