/*
 * Computes MD5 digests as lowercase hexadecimal text. The public overloads differ only in which
 * bytes they feed to Md5Hex, which runs libcrypto and formats the result. The single-text overload
 * first reduces its input to ASCII, while the byte and three-part overloads hash their bytes as
 * given. On a libcrypto failure the result is an empty string, so callers can tell it from a
 * digest, which has 32 characters.
 */
#include "platform/Log.h"
#include "util/GameUtils.h"

#include <memory>
#include <openssl/evp.h>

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
        // One mark stands for the whole character, so a two-byte é gives a single question mark. A
        // stray continuation byte is not a lead, so it gets a mark of its own.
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

// Hashes k1, str and k2 joined in that order with no separator; changing the order changes the
// digest.
std::string GameUtils::GetMD5Hash(std::string_view str, std::string_view k1, std::string_view k2) {
    std::string text;
    text.reserve(k1.size() + str.size() + k2.size());
    text.append(k1).append(str).append(k2);
    return Md5Hex(text.data(), text.size());
}

std::string GameUtils::Md5Hex(const void* data, size_t size) {
    // The smart pointer frees the context on both the failure and the success return.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), data, size) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        engine::Log::Error("GetMD5Hash: the MD5 digest is not available from libcrypto");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first, so byte 0x3F is written 3f.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0F];
    }
    return hex;
}
