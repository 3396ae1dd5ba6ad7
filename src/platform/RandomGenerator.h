#pragma once

#include <cstdint>

namespace engine {

// PCG32 (XSH RR, 64-bit state, O'Neill 2014). The algorithm is written here rather than taken
// from a standard-library distribution so that a seed gives the same numbers on every machine.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform in [a, b); returns a when the range is empty.
    int32_t Range(int32_t a, int32_t b);
    // Uniform in [a, b].
    float Range(float a, float b);
    // Uniform in [0, 1).
    float Value();

private:
    uint64_t _state = 0;
    static constexpr uint64_t kIncrement = 1442695040888963407ULL;
};

} // namespace engine
