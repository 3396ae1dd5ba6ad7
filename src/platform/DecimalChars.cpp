/*
 * Turns floating-point numbers into decimal text and back, with one of two sets of helpers chosen
 * at compile time. Where the library has floating-point to_chars, they call it and from_chars;
 * elsewhere they go through snprintf, strtod and strtof and reshape the text to match. The public
 * overloads pass their own type on to the templates, which decides the precision.
 */
#include "platform/DecimalChars.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {

#if defined(__cpp_lib_to_chars)

namespace {

template <class F> std::string ShortestOf(F value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

template <class F> bool ParseAs(std::string_view text, F& out) {
    F parsed{};
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    // Both tests are needed: "1.5x" parses without an error but stops at the x.
    if (error != std::errc{} || end != text.data() + text.size()) return false;
    out = parsed;
    return true;
}

} // namespace

std::string DecimalChars::Fixed(double value, int decimals) {
    // The largest double has 309 digits before the point, so 400 holds them, a sign and the point
    // beside the decimals; `decimals` must not be negative.
    std::string text(static_cast<size_t>(decimals) + 400, '\0');
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    text.resize(static_cast<size_t>(result.ptr - text.data()));
    return text;
}

#else

namespace {

// The unnamed parameter only picks the overload; a float is read by strtof, as going through
// double could round twice.
double Read(const char* text, char** end, double) {
    return std::strtod(text, end);
}

float Read(const char* text, char** end, float) {
    return std::strtof(text, end);
}

// "d.ddde±x" (from %e) as plain digits, the way to_chars writes a number that is shorter so.
std::string AsFixed(const std::string& scientific) {
    const size_t e = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (scientific[i] != '.') digits += scientific[i];
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string text;
    if (exponent < 0) {
        // 1.5e-03 gets two zeros after the point: "0.0015".
        text = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
        // 1.5e+03 needs four digits and has two, so two zeros follow: "1500".
        text = digits + std::string(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        text = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." +
               digits.substr(static_cast<size_t>(exponent) + 1);
    }
    return negative ? "-" + text : text;
}

// to_chars writes the exponent with at least two digits and without a plus sign's zeros beyond that.
std::string AsScientific(const std::string& scientific) {
    const size_t e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::array<char, 8> tail{};
    std::snprintf(tail.data(), tail.size(), "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    return scientific.substr(0, e) + tail.data();
}

template <class F> std::string ShortestOf(F value) {
    std::array<char, 64> buffer{};
    // Precision counts digits after the point, so this tries 1 to 17 significant digits; 17 are
    // enough for any finite double.
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(buffer.data(), buffer.size(), "%.*e", precision, static_cast<double>(value));
        if (Read(buffer.data(), nullptr, value) == value) break;
    }
    const std::string scientific = AsScientific(buffer.data());
    const std::string fixed = AsFixed(buffer.data());
    // Plain digits win a tie: 10000 stays "10000" beside "1e+04", but 100000 becomes "1e+05".
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

template <class F> bool ParseAs(std::string_view text, F& out) {
    // from_chars takes neither leading blanks, a plus sign nor hexadecimal; strtod would.
    if (text.empty() || text[0] == '+' || text.find_first_of(" \t\n\r\f\vxX") != std::string_view::npos)
        return false;
    // The view need not end in a zero byte, which strtod relies on.
    const std::string copy(text);
    char* end = nullptr;
    // strtod never clears errno, so an old ERANGE would fail a good number.
    errno = 0;
    const F parsed = Read(copy.c_str(), &end, F{});
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = parsed;
    return true;
}

} // namespace

std::string DecimalChars::Fixed(double value, int decimals) {
    std::string text(static_cast<size_t>(decimals) + 400, '\0');
    const int length = std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    text.resize(static_cast<size_t>(length));
    return text;
}

#endif

std::string DecimalChars::Shortest(double value) {
    return ShortestOf(value);
}

std::string DecimalChars::Shortest(float value) {
    // Stays in float: 0.1f gives "0.1", where widening it first would give "0.10000000149011612".
    return ShortestOf(value);
}

bool DecimalChars::Parse(std::string_view text, double& out) {
    return ParseAs(text, out);
}

bool DecimalChars::Parse(std::string_view text, float& out) {
    return ParseAs(text, out);
}

} // namespace engine
