#pragma once

#include <cstdint>
#include <random>

namespace tessel {

// A fresh seed from the system for generators that need no repeatable draws.
inline uint64_t PlatformSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ static_cast<uint64_t>(device());
}

} // namespace tessel
