#pragma once

#include "platform/RandomGenerator.h"

#include <cstdint>

namespace engine {

// The one shared, reseedable generator behind the game's random draws.
class Random {
public:
    static void InitState(int32_t seed) {
        Generator().Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
    }
    static int32_t Range(int32_t a, int32_t b) { return Generator().Range(a, b); }
    static float Range(float a, float b) { return Generator().Range(a, b); }
    static float Value() { return Generator().Value(); }
    // The whole 64-bit seed, for a run that names its seed on the command line or in a recording.
    static void Seed(uint64_t seed) { Generator().Seed(seed); }
    // A fresh seed from the operating system's entropy source.
    static uint64_t SystemSeed();
    static RandomGenerator& Generator();
};

} // namespace engine
