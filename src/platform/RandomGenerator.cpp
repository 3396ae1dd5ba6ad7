#include "platform/RandomGenerator.h"

namespace engine {

void RandomGenerator::Seed(uint64_t seed) {
    _state = 0;
    NextU32();
    _state += seed;
    NextU32();
}

uint32_t RandomGenerator::NextU32() {
    const uint64_t old = _state;
    _state = old * 6364136223846793005ULL + kIncrement;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int32_t RandomGenerator::Range(int32_t a, int32_t b) {
    if (b <= a) return a;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Multiply-shift maps 32 random bits onto the span without a division.
    const uint64_t offset = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int32_t>(a + static_cast<int64_t>(offset));
}

float RandomGenerator::Range(float a, float b) {
    return a + (b - a) * Value();
}

float RandomGenerator::Value() {
    // 24 bits fill a float's mantissa exactly, so the result is strictly below 1.
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}

} // namespace engine
