#pragma once

#include "platform/RandomGenerator.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace tessel {

// Interchangeable effects drawn at random, never the same index twice in a row (with two or more).
// Draws come from the generator of the manager that builds the group; `sounds` must not be empty.
template <class Id> class SoundEventList {
public:
    SoundEventList(std::vector<Id> sounds_, engine::RandomGenerator& rng)
        : sounds(std::move(sounds_)), _last_random_picked(RandomIndex(rng)), _rng(rng) {}

    Id getAtRandom() {
        int32_t i = RandomIndex(_rng);
        if (i == _last_random_picked) i = (i + 1) % static_cast<int32_t>(sounds.size());
        _last_random_picked = i;
        return sounds[static_cast<size_t>(i)];
    }

    const std::vector<Id> sounds;

private:
    int32_t RandomIndex(engine::RandomGenerator& rng) const {
        return static_cast<int32_t>(std::floor(rng.Value() * static_cast<float>(sounds.size())));
    }

    int32_t _last_random_picked;
    engine::RandomGenerator& _rng;
};

} // namespace tessel
