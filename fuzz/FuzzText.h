#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// The fuzzer's bytes as text, and as two texts split at the first NUL byte (for readers that take
// two files at once).
inline std::string FuzzText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline std::pair<std::string, std::string> FuzzTwoTexts(const uint8_t* data, size_t size) {
    const std::string text = FuzzText(data, size);
    const size_t split = text.find('\0');
    if (split == std::string::npos) return {text, std::string{}};
    return {text.substr(0, split), text.substr(split + 1)};
}
