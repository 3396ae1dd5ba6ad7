#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The MD5 digest of RFC 1321, for the hash helpers: checksums and keys, not security.
class Md5 {
public:
    using Digest = std::array<uint8_t, 16>;

    static Digest Of(const void* data, size_t size);

private:
    void Add(const uint8_t* data, size_t size);
    Digest Finish();
    void Block(const uint8_t* block);

    std::array<uint32_t, 4> _state{0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    std::array<uint8_t, 64> _buffer{};
    uint64_t _length = 0;
};
