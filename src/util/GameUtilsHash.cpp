/*
 * Gives the MD5 digest of a text or of raw bytes as lower-case hexadecimal. The GetMD5Hash
 * overloads differ in how they prepare the bytes; all of them end in Md5Hex, and no state is kept
 * between calls.
 */
#include "util/GameUtils.h"
#include "util/Md5.h"

namespace {

// The ASCII bytes of a UTF-8 text: every character outside ASCII becomes one question mark.
std::string AsciiBytes(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            ascii += static_cast<char>(byte);
            continue;
        }
        // "é" is the two bytes C3 A9 and yields one question mark, as the loop below steps over
        // A9.
        ascii += '?';
        // A lead byte and its continuation bytes are one character.
        const bool lead = (byte & 0xC0) == 0xC0;
        while (lead && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
    }
    return ascii;
}

} // namespace

std::string GameUtils::GetMD5Hash(std::string_view str) {
    const std::string ascii = AsciiBytes(str);
    return Md5Hex(ascii.data(), ascii.size());
}

std::string GameUtils::GetMD5Hash(std::span<const uint8_t> bytes) {
    return Md5Hex(bytes.data(), bytes.size());
}

std::string GameUtils::GetMD5Hash(std::string_view str, std::string_view k1, std::string_view k2) {
    std::string text;
    text.reserve(k1.size() + str.size() + k2.size());
    // The digest depends on this order. The bytes go in as they stand, without the AsciiBytes step
    // of the single-text overload.
    text.append(k1).append(str).append(k2);
    return Md5Hex(text.data(), text.size());
}

std::string GameUtils::Md5Hex(const void* data, size_t size) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // The high half comes first, so 0x3F gives "3f"; the 16 bytes of a digest make 32 characters.
    for (const uint8_t byte : Md5::Of(data, size)) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0x0F];
    }
    return hex;
}
