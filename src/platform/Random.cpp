/*
 * Holds the shared generator, built on first use, and joins two device draws into a 64-bit seed.
 */
#include "platform/Random.h"

#include <random>

namespace engine {

RandomGenerator& Random::Generator() {
    static RandomGenerator generator;
    return generator;
}

uint64_t Random::SystemSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ static_cast<uint64_t>(device());
}

} // namespace engine
