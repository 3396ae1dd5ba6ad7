#pragma once

#include "platform/Math.h"

#include <cstddef>
#include <vector>

// Pieces bucketed by square cells as wide as the join distance, so that every piece a piece could
// join lies in its own cell or one of the eight around it: a search of the whole board takes time
// linear in its pieces. Cells are hashed into buckets; pieces of different cells sharing a bucket
// only cost a distance test. Storage is kept from one search to the next.
class JoinGrid {
public:
    // Empties the grid for about `pieces` pieces.
    void Clear(size_t pieces);
    // Whether a piece of `colourId` at `position` joins one added since Clear (BoardRules::Joins); then
    // adds it.
    bool AddAndFindJoin(engine::Vec3 position, int colourId);

private:
    struct Entry {
        engine::Vec3 position;
        int colourId;
        int next;
    };

    size_t Bucket(long long cellX, long long cellY) const;

    float _cell = 1;
    std::vector<int> _heads;
    std::vector<Entry> _entries;
};
