/*
 * Turns floats and doubles into text and back, leaving the digits themselves to
 * engine::DecimalChars. General and Fixed send NaN and the infinities to Special, while Grouped
 * adds commas to what Fixed returns. Fixed rounds by itself: it cuts an exact expansion and lets
 * RoundUp carry.
 */
#include "util/NumberText.h"

#include "platform/DecimalChars.h"

#include <algorithm>
#include <cmath>

namespace {

// Every finite double written out exactly: the smallest subnormal has 1074 decimals.
constexpr int kExactDecimals = 1074;

// Adds one unit in the last digit of `digits` (which may hold a "."), carrying leftwards.
void RoundUp(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.') continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    // Reached only when every digit was 9: "9.9" has become "0.0" and now grows to "10.0".
    digits.insert(digits.begin(), '1');
}

bool AllZero(const std::string& digits) {
    return digits.find_first_not_of("0.") == std::string::npos;
}

} // namespace

std::string NumberText::General(float value) {
    return std::isfinite(value) ? engine::DecimalChars::Shortest(value) : Special(value);
}

std::string NumberText::General(double value) {
    return std::isfinite(value) ? engine::DecimalChars::Shortest(value) : Special(value);
}

std::string NumberText::Fixed(double value, int decimals) {
    if (!std::isfinite(value)) return Special(value);
    // The cap of 1073 leaves at least one expanded digit after the cut, which the rounding test
    // reads.
    decimals = std::clamp(decimals, 0, kExactDecimals - 1);
    const std::string exact = engine::DecimalChars::Fixed(std::fabs(value), kExactDecimals);
    const size_t point = exact.find('.');
    std::string digits = exact.substr(0, decimals > 0 ? point + 1 + static_cast<size_t>(decimals) : point);
    // The exact expansion never rounds, so the first dropped digit alone decides: 5 or more goes up.
    if (exact[point + 1 + static_cast<size_t>(decimals)] >= '5') RoundUp(digits);
    // The expansion was made from the absolute value, so the sign returns here: -0.4 with no
    // decimals stays "0".
    if (value < 0 && !AllZero(digits)) digits.insert(digits.begin(), '-');
    return digits;
}

std::string NumberText::Grouped(double value, int decimals) {
    std::string text = Fixed(value, decimals);
    // Without this, "Infinity" would get commas too.
    if (!std::isfinite(value)) return text;
    const size_t firstDigit = text[0] == '-' ? 1 : 0;
    size_t integerEnd = text.find('.');
    if (integerEnd == std::string::npos) integerEnd = text.size();
    // Working from the right keeps the positions still to come valid: 1234567.89 gets commas at 4,
    // then at 1.
    for (size_t at = integerEnd; at > firstDigit + 3; at -= 3) text.insert(at - 3, 1, ',');
    return text;
}

bool NumberText::Parse(std::string_view text, float& out) {
    return engine::DecimalChars::Parse(text, out);
}

bool NumberText::Parse(std::string_view text, double& out) {
    return engine::DecimalChars::Parse(text, out);
}

std::string NumberText::Special(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}
