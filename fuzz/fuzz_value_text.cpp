// Value texts of settings lines, query strings and text files of lines: reading never fails loudly,
// and what reads writes back to a text that reads to the same value.
#include "FuzzText.h"
#include "util/GameUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

enum class Colour : int32_t { Red = 0, Blue = 2 };

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};

// Equal, with NaN the same as NaN: "nan" reads as NaN and writes back as "nan".
template <class T> bool Same(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return (std::isnan(a) && std::isnan(b)) || a == b;
    } else if constexpr (IsVector<T>::value) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const auto& x, const auto& y) { return Same(x, y); });
    } else if constexpr (std::is_same_v<T, engine::Vec3>) {
        return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w);
    } else {
        return a == b;
    }
}

template <class T> void RoundTrip(std::string_view text, const T& fallback) {
    T value{};
    if (!GameUtils::loadValueFromString(value, text, fallback)) {
        if (!Same(value, fallback)) std::abort();
        return;
    }
    std::vector<std::string> lines;
    const std::string line = GameUtils::addToTextLines(lines, "k", value);
    T again{};
    if (!GameUtils::loadValueFromString(again, std::string_view(line).substr(2), fallback) ||
        !Same(again, value))
        std::abort();
}

// The lines of a text file, read through the same path as a file on disk.
void ReadAsTextFile(const std::string& text) {
    static const int fd = ::memfd_create("chainpop-fuzz", 0);
    if (fd < 0 || ::ftruncate(fd, 0) != 0) return;
    if (::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return;
    const auto lines = GameUtils::LoadTextFile("/proc/self/fd/" + std::to_string(fd), false);
    if (!lines) std::abort();
    for (const auto& line : *lines)
        if (line.find_first_of("\r\n") != std::string::npos) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzText(data, size);
    RoundTrip<int32_t>(text, -1);
    RoundTrip<int64_t>(text, -1);
    RoundTrip<float>(text, 0.5f);
    RoundTrip<double>(text, 0.5);
    RoundTrip<bool>(text, true);
    RoundTrip<Colour>(text, Colour::Blue);
    RoundTrip<engine::Vec3>(text, engine::Vec3{1, 2, 3});
    RoundTrip<Quaternion>(text, Quaternion{0, 0, 0, 1});
    RoundTrip<std::vector<int32_t>>(text, {7});
    RoundTrip<std::vector<float>>(text, {});
    GameUtils::parseKeyValueURL(text);
    GameUtils::decodeEncodedNonAsciiCharacters(text);
    GameUtils::ParseInt(text, 3);
    ReadAsTextFile(text);
    return 0;
}
